// Props batched into one mesh: each slot holds an exact copy of its shape's mesh, tagged with
// the slot, in a range of the index buffer of its own; and props share a mesh exactly when
// they draw the same shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/ItemBatch.h"
#include "platform/render/MeshCut.h"

namespace {

using platform::ItemBatch;
using platform::ItemShape;
using platform::MeshShape;

struct BatchCase {
  std::string name;
  std::vector<ItemShape> shapes;
};

class ItemBatchSlots : public ::testing::TestWithParam<BatchCase> {};

TEST_P(ItemBatchSlots, EachSlotIsItsShapeTaggedWithTheSlot) {
  const std::vector<ItemShape>& shapes = GetParam().shapes;
  const ItemBatch batch = ItemBatch::Bake(shapes);
  ASSERT_EQ(batch.firstIndex.size(), shapes.size() + 1);
  EXPECT_EQ(batch.firstIndex.back(), static_cast<int>(batch.mesh.indices.size()));
  for (size_t slot = 0; slot < shapes.size(); ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const platform::MeshData& solid = ItemBatch::ShapeMesh(shapes[slot]);
    const int first = batch.firstIndex[slot];
    ASSERT_EQ(batch.firstIndex[slot + 1] - first, static_cast<int>(solid.indices.size()));
    for (size_t i = 0; i < solid.indices.size(); ++i) {
      const platform::Vertex& got = batch.mesh.vertices[batch.mesh.indices[static_cast<size_t>(first) + i]];
      const platform::Vertex& want = solid.vertices[solid.indices[i]];
      ASSERT_EQ(got.part, static_cast<float>(slot));
      ASSERT_EQ(got.position, want.position);
      ASSERT_EQ(got.normal, want.normal);
      ASSERT_EQ(got.color, want.color);
    }
  }
}

std::vector<BatchCase> Cases() {
  const ItemShape box = ItemShape::Of(MeshShape::Box, 1.0f, 1.0f);
  const ItemShape sphere = ItemShape::Of(MeshShape::Sphere, 1.0f, 1.0f);
  const ItemShape pipe = ItemShape::Of(MeshShape::Capsule, 0.06f, 0.9f);
  const ItemShape bat = ItemShape::Of(MeshShape::Capsule, 0.08f, 0.8f);
  const ItemShape barrel = ItemShape::Of(MeshShape::Cylinder, 1.0f, 1.0f);
  const ItemShape crate = ItemShape::Of(MeshShape::RoundedBox, 1.0f, 1.0f);
  const ItemShape mat = ItemShape::Of(MeshShape::Plane, 1.0f, 1.0f);
  std::vector<ItemShape> full;
  for (int i = 0; i < ItemBatch::kSlots; ++i) full.push_back(i % 2 ? pipe : crate);
  return {{"OneBox", {box}},
          {"EveryShape", {box, sphere, pipe, barrel, crate, mat}},
          {"TwoCapsulesOfOtherSizes", {pipe, bat, pipe}},
          {"FullBatch", full}};
}

INSTANTIATE_TEST_SUITE_P(Props, ItemBatchSlots, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

TEST(ItemBatch, PropsPastTheSlotsAreLeftOut) {
  const std::vector<ItemShape> shapes(ItemBatch::kSlots + 3, ItemShape::Of(MeshShape::Box, 1.0f, 1.0f));
  const ItemBatch batch = ItemBatch::Bake(shapes);
  EXPECT_EQ(batch.firstIndex.size(), static_cast<size_t>(ItemBatch::kSlots) + 1);
  float highest = 0.0f;
  for (const platform::Vertex& v : batch.mesh.vertices) highest = std::max(highest, v.part);
  EXPECT_EQ(highest, static_cast<float>(ItemBatch::kSlots - 1));
}

// Unit shapes are scaled by their matrix, capsules are built at their size (to 5 mm) so that
// their ends stay round.
TEST(ItemBatch, OnlyACapsulesSizeNamesAnotherMesh) {
  EXPECT_EQ(ItemShape::Of(MeshShape::Box, 0.3f, 2.0f), ItemShape::Of(MeshShape::Box, 1.0f, 1.0f));
  EXPECT_EQ(ItemShape::Of(MeshShape::Sphere, 0.3f, 0.3f), ItemShape::Of(MeshShape::Sphere, 2.0f, 2.0f));
  EXPECT_EQ(ItemShape::Of(MeshShape::Capsule, 0.100f, 0.8f), ItemShape::Of(MeshShape::Capsule, 0.101f, 0.8f));
  EXPECT_NE(ItemShape::Of(MeshShape::Capsule, 0.10f, 0.8f), ItemShape::Of(MeshShape::Capsule, 0.11f, 0.8f));
  EXPECT_NE(ItemShape::Of(MeshShape::Capsule, 0.10f, 0.8f), ItemShape::Of(MeshShape::Capsule, 0.10f, 0.9f));
  EXPECT_NE(ItemShape::Of(MeshShape::Box, 1.0f, 1.0f), ItemShape::Of(MeshShape::RoundedBox, 1.0f, 1.0f));
  const platform::MeshData& thin = ItemBatch::ShapeMesh(ItemShape::Of(MeshShape::Capsule, 0.1f, 0.8f));
  const platform::MeshData& thick = ItemBatch::ShapeMesh(ItemShape::Of(MeshShape::Capsule, 0.2f, 0.8f));
  EXPECT_LT(thin.boundsMax().x, thick.boundsMax().x);
}

// A prop far off or small on screen gets a coarse cut, a close-up the finest; the cut never
// gets finer as the prop shows smaller, and a coarser cut has fewer triangles.
class ItemCut : public ::testing::TestWithParam<MeshShape> {};

TEST_P(ItemCut, FollowsTheSizeOnScreen) {
  const MeshShape shape = GetParam();
  EXPECT_EQ(ItemShape::DetailFor(shape, 400.0f), 0);
  const int coarsest = ItemShape::DetailFor(shape, 1.0f);
  EXPECT_GT(coarsest, 0);
  int last = 0;
  for (float radius = 400.0f; radius >= 1.0f; radius *= 0.9f) {
    const int detail = ItemShape::DetailFor(shape, radius);
    EXPECT_GE(detail, last) << radius << " pixels";
    last = detail;
  }
  size_t triangles = ItemBatch::ShapeMesh(ItemShape::Of(shape, 0.1f, 0.8f, 0)).indices.size();
  for (int d = 1; d <= coarsest; ++d) {
    const size_t coarser = ItemBatch::ShapeMesh(ItemShape::Of(shape, 0.1f, 0.8f, d)).indices.size();
    EXPECT_LT(coarser, triangles) << "detail " << d;
    triangles = coarser;
  }
}

INSTANTIATE_TEST_SUITE_P(RoundProps, ItemCut,
                         ::testing::Values(MeshShape::Sphere, MeshShape::RoundedBox, MeshShape::Capsule,
                                           MeshShape::Cylinder),
                         [](const ::testing::TestParamInfo<MeshShape>& info) {
                           return std::string(platform::EnumNames<MeshShape>::names[static_cast<int>(info.param)]);
                         });

// A prop takes the coarsest cut whose edges on its round surface keep their middles within the
// sag bound of the true curve at its size on screen: its own cut keeps within (unless it is the
// finest, which a close-up past its reach still takes), the next coarser one would not. Each
// round shape is the points at its rounding's radius from a core: a point, the axis, a
// capsule's spine.
struct SagCase {
  std::string name;
  MeshShape shape;
  float radiusPixels;
};

class ItemCutSag : public ::testing::TestWithParam<SagCase> {};

// How far, in pixels, the middle of an edge between two points of the round surface lies
// below it, at worst.
float SagPixels(const SagCase& c, int detail) {
  constexpr float kDiameter = 0.1f, kHeight = 0.8f;  // a capsule's size; the rest are unit shapes
  float radius = 0.5f;
  glm::vec3 core(0.0f);  // half extents of the core, a box
  switch (c.shape) {
    case MeshShape::Cylinder:
      core = {0.0f, 0.5f, 0.0f};
      break;
    case MeshShape::Capsule:
      radius = 0.5f * kDiameter;
      core = {0.0f, 0.5f * kHeight - radius, 0.0f};
      break;
    default:
      break;
  }
  const auto distance = [&](const glm::vec3& p) { return glm::length(p - glm::clamp(p, -core, core)); };
  const platform::MeshData& mesh = ItemBatch::ShapeMesh(ItemShape::Of(c.shape, kDiameter, kHeight, detail));
  float worst = 0.0f;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    for (size_t k = 0; k < 3; ++k) {
      const glm::vec3& a = mesh.vertices[mesh.indices[i + k]].position;
      const glm::vec3& b = mesh.vertices[mesh.indices[i + (k + 1) % 3]].position;
      // Only edges between two points of the curve: a cap's spokes lie on a flat face.
      if (std::abs(distance(a) - radius) > 1e-4f || std::abs(distance(b) - radius) > 1e-4f) continue;
      worst = std::max(worst, (radius - distance(0.5f * (a + b))) / radius * c.radiusPixels);
    }
  }
  return worst;
}

TEST_P(ItemCutSag, TheCoarsestCutWithinTheBound) {
  const SagCase& c = GetParam();
  const int detail = ItemShape::DetailFor(c.shape, c.radiusPixels);
  if (detail > 0) {
    EXPECT_LE(SagPixels(c, detail), platform::kMaxSagPixels + 1e-3f) << "detail " << detail;
  }
  const int coarser = detail + 1;
  if (ItemShape::Of(c.shape, 0.1f, 0.8f, coarser).detail == coarser) {
    EXPECT_GT(SagPixels(c, coarser), platform::kMaxSagPixels - 1e-3f) << "detail " << coarser;
  }
}

std::vector<SagCase> SagCases() {
  std::vector<SagCase> out;
  for (MeshShape shape : {MeshShape::Sphere, MeshShape::Capsule, MeshShape::Cylinder}) {
    for (float pixels : {1.5f, 3.0f, 6.0f, 10.0f, 16.0f, 40.0f}) {
      out.push_back({std::string(platform::EnumNames<MeshShape>::names[static_cast<int>(shape)]) + "At" +
                         std::to_string(static_cast<int>(pixels * 10.0f)) + "TenthsOfAPixel",
                     shape, pixels});
    }
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(RoundProps, ItemCutSag, ::testing::ValuesIn(SagCases()),
                         [](const ::testing::TestParamInfo<SagCase>& info) { return info.param.name; });

TEST(ItemBatch, FlatPropsHaveOneCut) {
  for (MeshShape shape : {MeshShape::Box, MeshShape::Plane}) {
    EXPECT_EQ(ItemShape::DetailFor(shape, 1.0f), 0);
    EXPECT_EQ(ItemShape::Of(shape, 1.0f, 1.0f, 2), ItemShape::Of(shape, 1.0f, 1.0f, 0));
  }
}

}  // namespace
