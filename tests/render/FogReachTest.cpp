// Which boxes the fog leaves untouched: only those whose every point is nearer the camera
// than the fog's start, wherever the camera stands against them.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/FogReach.h"

namespace {

using platform::Vec3;

struct FogCase {
  const char* name;
  Vec3 lo, hi;
  bool clear;
};

class FogFreeBox : public ::testing::TestWithParam<FogCase> {};

// The follow camera's stand, 13 m in front of the street and 3 m up; the fog starts at 22 m.
TEST_P(FogFreeBox, OnlyWhenItsFarthestPointIsNearerThanTheFogsStart) {
  EXPECT_EQ(platform::BeforeFogStart(GetParam().lo, GetParam().hi, Vec3(13.0f, 3.0f, 0.0f), 22.0f), GetParam().clear);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, FogFreeBox,
    ::testing::Values(FogCase{"TheRoadInFrontOfTheCamera", {-5, -0.2f, -3}, {5, 0, 3}, true},
                      // Its middle and its nearest corner are well inside, its far end is not.
                      FogCase{"TheRoadFarAlongTheStreet", {-5, -0.2f, 9}, {5, 0, 15}, false},
                      FogCase{"TheSameBehindTheCamerasBack", {-5, -0.2f, -15}, {5, 0, -9}, false},
                      // The camera stands over it: its far corners count, not its near faces.
                      FogCase{"ThePavementUnderTheCamera", {5.35f, -0.2f, -6}, {21.35f, 0.18f, 6}, true},
                      FogCase{"ThePavementUnderTheCameraTooLong", {5.35f, -0.2f, -21}, {21.35f, 0.18f, 21}, false},
                      // The far pavement's back edge lies just past the fog's start.
                      FogCase{"TheFarPavement", {-9.35f, -0.2f, -1}, {-5.35f, 0.18f, 1}, false},
                      FogCase{"ACornerRightAtTheFogsStart", {-9, 3, 0}, {13, 3, 0}, false}),
    [](const ::testing::TestParamInfo<FogCase>& info) { return std::string(info.param.name); });

}  // namespace
