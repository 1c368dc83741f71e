// Procedural shapes: the right extents, unit normals pointing out, and triangles wound so that
// their front faces look out (what the renderer's culling and outlines rely on).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "platform/render/MeshBuilder.h"

namespace {

using platform::MeshBuilder;
using platform::MeshData;
using platform::Vec3;

// Builds procedural meshes at known sizes and checks their triangles directly, with no renderer.
// Sizes are read from the bounding box, and winding from the cross product of two triangle edges,
// whose direction follows the index order and whose length is twice the area. The solid shapes
// also go through an edge count that finds holes; the plane and the disc are open, so they are
// checked for facing up instead. The last test joins two meshes and checks how the second is
// placed behind the first.
struct ShapeCase {
  const char* name;
  std::function<MeshData()> build;
  Vec3 extents;
};

// Every edge of a closed surface is shared by exactly two triangles (matched by position, as
// seams repeat vertices; triangles of no area, at the poles, are left out).
bool Closed(const MeshData& m) {
  // Rounds to steps of 0.0001, so that copies of a corner that differ by a float error can share a
  // key: 0.5 and 0.50001 both give 5000.
  const auto key = [](const Vec3& p) {
    return std::tuple<long, long, long>(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
  };
  std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const Vec3 p[3] = {m.vertices[m.indices[i]].position, m.vertices[m.indices[i + 1]].position,
                       m.vertices[m.indices[i + 2]].position};
    // A collapsed triangle has two corners on one key, so it would add two to the count of a real
    // edge and make a closed surface look broken.
    if (glm::length(glm::cross(p[1] - p[0], p[2] - p[0])) < 1e-6f) continue;
    for (int e = 0; e < 3; ++e) {
      auto a = key(p[e]), b = key(p[(e + 1) % 3]);
      // The smaller key goes first, because neighbours wound the same way walk their common edge
      // in opposite directions and must still count in one entry.
      if (b < a) std::swap(a, b);
      ++edges[{a, b}];
    }
  }
  for (const auto& [edge, count] : edges) {
    // A count of one means the edge borders a hole; three or more means that extra faces meet
    // there.
    if (count != 2) return false;
  }
  // A mesh with no usable triangle has no edge that could fail the loop, so it is refused here.
  return !edges.empty();
}

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, HaveTheirSizeAndFaceOutwards) {
  const MeshData m = GetParam().build();
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  const Vec3 size = m.boundsMax() - m.boundsMin();
  EXPECT_NEAR(size.x, GetParam().extents.x, 1e-3f);
  EXPECT_NEAR(size.y, GetParam().extents.y, 1e-3f);
  EXPECT_NEAR(size.z, GetParam().extents.z, 1e-3f);
  // The outward test below needs a point inside the shape. The middle of the bounding box will do
  // because the listed shapes are convex; a shape with a dent could fail with correct winding.
  const Vec3 center = (m.boundsMin() + m.boundsMax()) * 0.5f;
  for (const auto& v : m.vertices) {
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
  }
  int outward = 0, faces = 0;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
               c = m.vertices[m.indices[i + 2]].position;
    const Vec3 n = glm::cross(b - a, c - a);
    if (glm::length(n) < 1e-6f) continue;  // slivers at the poles and seams
    ++faces;
    // The sum of the corner normals gives the side the face is lit from. Swapping two indices
    // flips n but not this sum, and the product turns negative.
    const Vec3 shading =
        m.vertices[m.indices[i]].normal + m.vertices[m.indices[i + 1]].normal + m.vertices[m.indices[i + 2]].normal;
    EXPECT_GT(glm::dot(n, shading), 0.0f) << "triangle " << i / 3 << " is wound against its normals";
    if (glm::dot(n, (a + b + c) / 3.0f - center) > 0.0f) ++outward;
  }
  EXPECT_EQ(outward, faces) << "every face looks away from the centre";
  EXPECT_TRUE(Closed(m)) << "the surface has a hole";
}

// A triangle of no area draws nothing, but still costs the vertex stage and set-up on every pass.
TEST_P(Shapes, HaveNoTrianglesOfNoArea) {
  const MeshData m = GetParam().build();
  int empty = 0;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
               c = m.vertices[m.indices[i + 2]].position;
    // This limit is ten times tighter than the 1e-6 of the winding test, so a thin sliver skipped
    // there can still pass here.
    if (glm::length(glm::cross(b - a, c - a)) < 1e-7f) ++empty;
  }
  EXPECT_EQ(empty, 0) << "of " << m.indices.size() / 3 << " triangles";
}

// Extents are full sizes, so the first number of a round shape is its diameter. A capsule's height
// includes its round ends, which is why 0.4 asked for at diameter 1 still comes out 1 high.
INSTANTIATE_TEST_SUITE_P(
    All, Shapes,
    ::testing::Values(ShapeCase{"Box",
                                [] {
                                  return MeshBuilder::Box({2, 1, 0.5f});
                                },
                                {2, 1, 0.5f}},
                      ShapeCase{"RoundedBox",
                                [] {
                                  // The 0.2 rounding is taken out of the box, not added around it,
                                  // so the extents stay 1, 2, 1.
                                  return MeshBuilder::RoundedBox({1, 2, 1}, 0.2f);
                                },
                                {1, 2, 1}},
                      ShapeCase{"Sphere", [] { return MeshBuilder::Sphere(1.5f, 24, 12); }, {1.5f, 1.5f, 1.5f}},
                      ShapeCase{"Capsule", [] { return MeshBuilder::Capsule(0.5f, 2.0f, 24, 8); }, {0.5f, 2.0f, 0.5f}},
                      ShapeCase{
                          "ShortCapsule", [] { return MeshBuilder::Capsule(1.0f, 0.4f, 24, 8); }, {1.0f, 1.0f, 1.0f}},
                      ShapeCase{"Cylinder", [] { return MeshBuilder::Cylinder(1.0f, 3.0f, 32); }, {1.0f, 3.0f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlatShapes, PlaneAndDiscFaceUp) {
  for (const MeshData& m : {MeshBuilder::Plane(4, 2), MeshBuilder::Disc(1.0f, 12)}) {
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                 c = m.vertices[m.indices[i + 2]].position;
      // With y up, a positive y here means that the corners run counter-clockwise when seen from
      // above.
      EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
  }
  EXPECT_NEAR((MeshBuilder::Plane(4, 2).boundsMax() - MeshBuilder::Plane(4, 2).boundsMin()).x, 4.0f, 1e-5f);
}

// A geodesic sphere: every vertex on the sphere with its normal pointing straight out, each
// made once however many triangles share it, and a closed surface wound outwards.
class GeoSpheres : public ::testing::TestWithParam<int> {};

TEST_P(GeoSpheres, LieOnTheSphereClosedAndShareTheirVertices) {
  const int k = GetParam();
  const MeshData m = MeshBuilder::GeoSphere(3.0f, k);
  // Each of 20 base faces becomes k squared triangles of three indices. For k = 2 that is 80
  // triangles, 240 indices and 42 vertices. Corners repeated along a seam would leave this count
  // alone and raise the vertex count below.
  EXPECT_EQ(m.indices.size(), static_cast<size_t>(60 * k * k));
  // Euler: a closed surface of 20 k^2 triangles has 10 k^2 + 2 corners.
  EXPECT_EQ(m.vertices.size(), static_cast<size_t>(10 * k * k + 2));
  for (const auto& v : m.vertices) {
    EXPECT_NEAR(glm::length(v.position), 1.5f, 1e-4f);
    EXPECT_NEAR(glm::distance(v.normal, v.position / 1.5f), 0.0f, 1e-4f);
  }
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
               c = m.vertices[m.indices[i + 2]].position;
    // The sphere is centred on the origin, so the sum of the corners points out from its centre;
    // dividing by three would not change the sign.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), a + b + c), 0.0f) << "triangle " << i / 3 << " faces inwards";
  }
  EXPECT_TRUE(Closed(m)) << "the surface has a hole";
}

INSTANTIATE_TEST_SUITE_P(Frequencies, GeoSpheres, ::testing::Values(1, 2, 3, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "EdgesCutIn" + std::to_string(info.param);
                         });

TEST(MeshAppend, MovesVerticesAndKeepsIndicesLocal) {
  MeshData total;
  const MeshData box = MeshBuilder::Box(Vec3(1.0f));
  total.Append(box, glm::translate(platform::Mat4(1.0f), Vec3(10, 0, 0)), {1, 0, 0, 0.5f});
  total.Append(box, glm::scale(platform::Mat4(1.0f), Vec3(2, 2, 2)), {0, 1, 0, 0});
  ASSERT_EQ(total.vertices.size(), box.vertices.size() * 2);
  // The second copy's first index has to skip the vertices already there, or it would draw the
  // first box again.
  EXPECT_EQ(total.indices[box.indices.size()], box.indices[0] + box.vertices.size());
  // The first box is centred at 10 with half a side of 0.5, which gives 10.5; the second has its
  // half side doubled, which gives -1.
  EXPECT_FLOAT_EQ(total.boundsMax().x, 10.5f);
  EXPECT_FLOAT_EQ(total.boundsMin().x, -1.0f);
  EXPECT_FLOAT_EQ(total.vertices.front().color.a, 0.5f);
}

}  // namespace
