// How far a cut's edges sink below the curve: the closed forms the fighters and props pick
// their cuts by agree with the edges of the meshes they are given, measured one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshCut.h"

namespace {

using platform::MeshBuilder;
using platform::MeshCut;

class SphereCuts : public ::testing::TestWithParam<MeshCut> {};

TEST_P(SphereCuts, TheDeepestEdgeIsAnEquatorFacesDiagonal) {
  const MeshCut cut = GetParam();
  const float measured = platform::MeshSag(MeshBuilder::Sphere(2.0f, cut.segments, cut.rings));
  EXPECT_NEAR(measured, platform::SphereSag(cut), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cuts, SphereCuts,
                         ::testing::Values(MeshCut{16, 10}, MeshCut{12, 8}, MeshCut{12, 6}, MeshCut{8, 6},
                                           MeshCut{8, 4}, MeshCut{6, 4}),
                         [](const ::testing::TestParamInfo<MeshCut>& info) {
                           return std::to_string(info.param.segments) + "By" + std::to_string(info.param.rings);
                         });

TEST(GeoSphereCut, SinksLessThanALatLongSphereOfTwiceItsTriangles) {
  const platform::MeshData geo = MeshBuilder::GeoSphere(2.0f, 2);
  const platform::MeshData latLong = MeshBuilder::Sphere(2.0f, 12, 8);
  ASSERT_GE(latLong.indices.size(), 2 * geo.indices.size());
  EXPECT_LT(platform::MeshSag(geo), platform::MeshSag(latLong));
  EXPECT_LT(platform::MeshSag(MeshBuilder::GeoSphere(2.0f, 3)), platform::MeshSag(geo));
}

// A rounded box's top is the pole, a point at one corner, and the first ring: the top drops
// from that corner towards the one across, by at most the pole's tilt (the bound the cut is
// picked by) and not much less.
class RoundedTops : public ::testing::TestWithParam<MeshCut> {};

// The height of the mesh's upper surface over (x, z).
float TopAt(const platform::MeshData& m, float x, float z) {
  float top = -1e9f;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const platform::Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                         c = m.vertices[m.indices[i + 2]].position;
    const float d = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
    if (std::abs(d) < 1e-9f) continue;
    const float u = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / d;
    const float v = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / d;
    if (u < -1e-5f || v < -1e-5f || u + v > 1.0f + 1e-5f) continue;
    top = std::max(top, a.y + u * (b.y - a.y) + v * (c.y - a.y));
  }
  return top;
}

TEST_P(RoundedTops, TiltByThePolesTilt) {
  const MeshCut cut = GetParam();
  // A unit rounding over a box whose flat top spans -1..1.
  const platform::MeshData m = MeshBuilder::RoundedBox(platform::Vec3(4.0f), 1.0f, cut.segments, cut.rings);
  EXPECT_NEAR(TopAt(m, 0.999f, 0.999f), 2.0f, 1e-3f);
  const float drop = TopAt(m, 0.999f, 0.999f) - TopAt(m, -0.999f, -0.999f);
  EXPECT_LE(drop, platform::PoleTilt(cut) + 1e-4f);
  EXPECT_GE(drop, 0.75f * platform::PoleTilt(cut));
}

INSTANTIATE_TEST_SUITE_P(Cuts, RoundedTops,
                         ::testing::Values(MeshCut{16, 10}, MeshCut{12, 8}, MeshCut{12, 6}, MeshCut{8, 6},
                                           MeshCut{8, 4}),
                         [](const ::testing::TestParamInfo<MeshCut>& info) {
                           return std::to_string(info.param.segments) + "By" + std::to_string(info.param.rings);
                         });

}  // namespace
