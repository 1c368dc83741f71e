// What the renderer skips: boxes wholly outside the view, and nothing that shows.
#include <gtest/gtest.h>

#include "platform/render/Frustum.h"

namespace {

using platform::Vec3;

// Builds one fixed camera frustum and asks it about a table of axis-aligned boxes, each given by
// two opposite corners and the answer expected. The matrix handed to the frustum is projection
// times view, so the boxes are tested in world space.
struct BoxCase {
  const char* name;
  Vec3 min, max;
  bool inView;
};

class FrustumBox : public ::testing::TestWithParam<BoxCase> {};

// A camera at the origin looking along -z, 60 degrees high, square, from 0.5 to 100.
TEST_P(FrustumBox, IsSkippedOnlyWhenWhollyOutside) {
  const platform::Mat4 view = glm::lookAt(Vec3(0.0f), Vec3(0, 0, -1), Vec3(0, 1, 0));
  const platform::Frustum frustum(glm::perspective(glm::radians(60.0f), 1.0f, 0.5f, 100.0f) * view);
  EXPECT_EQ(frustum.Intersects(GetParam().min, GetParam().max), GetParam().inView);
}

// The half angle is 30 degrees, so the view reaches about 5.2 to each side at depth 9 and 6.35 at
// depth 11: a box ending at x = -5 shows, one ending at -20 does not. AroundTheCamera has all
// eight corners outside the view, so testing corners alone would wrongly skip it.
INSTANTIATE_TEST_SUITE_P(
    Boxes, FrustumBox,
    ::testing::Values(BoxCase{"StraightAhead", {-1, -1, -11}, {1, 1, -9}, true},
                      BoxCase{"BehindTheCamera", {-1, -1, 2}, {1, 1, 4}, false},
                      BoxCase{"FarOffToTheLeft", {-30, -1, -11}, {-20, 1, -9}, false},
                      BoxCase{"AcrossTheLeftEdge", {-8, -1, -11}, {-5, 1, -9}, true},
                      BoxCase{"AboveTheTopEdge", {-1, 8, -11}, {1, 9, -9}, false},
                      BoxCase{"BeyondTheFarPlane", {-1, -1, -130}, {1, 1, -110}, false},
                      BoxCase{"InFrontOfTheNearPlane", {-0.1f, -0.1f, -0.3f}, {0.1f, 0.1f, -0.1f}, false},
                      BoxCase{"AroundTheCamera", {-50, -50, -50}, {50, 50, 50}, true}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

}  // namespace
