// The street baked in chunks: every piece drawn once, each chunk's box holds its triangles,
// a side view needs only the chunks near it, and the outline pass keeps what can show an edge.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/Frustum.h"
#include "platform/render/StreetBackdrop.h"
#include "support/TestWorld.h"

namespace {

using platform::StreetBuilder;
using platform::StreetChunk;
using platform::Vec3;

class StreetChunks : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* street = world.scene().CreateGameObject("Street")->AddComponent<platform::StreetBackdrop>();
    pieces = street->pieces();
    baked = StreetBuilder::Bake(pieces);
  }
  Vec3 NormalOf(int firstIndex) const {
    const auto& m = baked.mesh;
    Vec3 n(0.0f);
    for (int k = 0; k < 3; ++k) n += m.vertices[m.indices[static_cast<size_t>(firstIndex + k)]].normal;
    return glm::normalize(n);
  }
  testsupport::TestWorld world;
  std::vector<platform::BackdropPiece> pieces;
  platform::BakedStreet baked;
};

TEST_F(StreetChunks, EveryTriangleIsShadedOnceAndLiesInItsChunksBox) {
  ASSERT_GT(baked.chunks.size(), 4u);
  std::vector<int> shaded(baked.mesh.indices.size(), 0);
  int total = 0;
  for (const StreetChunk& c : baked.chunks) {
    for (int i = c.first; i < c.first + c.count; ++i) {
      ++shaded[static_cast<size_t>(i)];
      const Vec3 p = baked.mesh.vertices[baked.mesh.indices[static_cast<size_t>(i)]].position;
      ASSERT_TRUE(glm::all(glm::greaterThanEqual(p, c.boundsMin)) && glm::all(glm::lessThanEqual(p, c.boundsMax)));
    }
    total += c.count;
  }
  // The shaded ranges tile the front of the index buffer; the outline ranges follow them.
  for (int i = 0; i < total; ++i) ASSERT_EQ(shaded[static_cast<size_t>(i)], 1) << "index " << i;
  for (const StreetChunk& c : baked.chunks) EXPECT_GE(c.inkFirst, total);
  // Each piece's solid is there: as many vertices as the pieces bring.
  EXPECT_GT(total, static_cast<int>(pieces.size()) * 30);
}

TEST_F(StreetChunks, TheSideViewDrawsOnlyTheChunksNearIt) {
  // The follow camera's view: 13 m in front of the street, looking across it.
  const platform::Mat4 view = glm::lookAt(Vec3(13.0f, 3.5f, 0.0f), Vec3(0.0f, 2.0f, 0.0f), Vec3(0, 1, 0));
  const platform::Frustum frustum(glm::perspective(glm::radians(40.0f), 16.0f / 9.0f, 0.3f, 1000.0f) * view);
  size_t seen = 0;
  for (const StreetChunk& c : baked.chunks) seen += frustum.Intersects(c.boundsMin, c.boundsMax) ? 1 : 0;
  EXPECT_GE(seen, 2u);
  EXPECT_LE(seen * 2, baked.chunks.size());
}

TEST_F(StreetChunks, TheOutlinePassSkipsFacesTurnedToTheStreetOnly) {
  int backFaces = 0, sideFaces = 0;
  for (const StreetChunk& c : baked.chunks) {
    for (int i = c.inkFirst; i < c.inkFirst + c.inkCount; i += 3) {
      const Vec3 n = NormalOf(i);
      ASSERT_LE(n.x, 0.8f) << "a face the side view always sees from the front";
      backFaces += n.x < -0.8f ? 1 : 0;
      sideFaces += std::abs(n.z) > 0.8f ? 1 : 0;
    }
  }
  // Faces turned away (their pushed-out hull peeks past the buildings' edges) and the side
  // faces stay.
  EXPECT_GT(backFaces, 100);
  EXPECT_GT(sideFaces, 100);
}

}  // namespace
