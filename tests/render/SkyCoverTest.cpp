// The sky is left out only where a large face of the street, turned to the camera, covers
// the screen whole; everywhere else (a gap, an edge, a face turned away or cut by the near
// plane) it is drawn.
#include <gtest/gtest.h>

#include "platform/render/SkyCover.h"
#include "platform/render/StreetBackdrop.h"
#include "support/TestWorld.h"

namespace {

using platform::Mat4;
using platform::SkyCover;
using platform::StreetFace;
using platform::Vec3;

constexpr int kWidth = 1280, kHeight = 720;

// The follow camera's side view: 13 m in front of the street, looking across it (-x).
const Vec3 kCamera(13.0f, 3.5f, 0.0f);
Mat4 ViewProjection() {
  const Mat4 view = glm::lookAt(kCamera, Vec3(0.0f, 2.0f, 0.0f), Vec3(0, 1, 0));
  return glm::perspective(glm::radians(40.0f), 16.0f / 9.0f, 0.3f, 1000.0f) * view;
}

// A wall across the view at x, from y0 to y1 and z0 to z1, facing +x (or -x).
StreetFace Wall(float x, float y0, float y1, float z0, float z1, float facing = 1.0f) {
  return {{Vec3(x, y0, z0), Vec3(x, y0, z1), Vec3(x, y1, z1), Vec3(x, y1, z0)}, Vec3(facing, 0, 0)};
}

int OpenCells(const SkyCover& cover) {
  int open = 0;
  for (int b = 0; b < SkyCover::kBands; ++b) {
    for (int c = 0; c < SkyCover::kColumns; ++c) open += cover.Covered(c, b) ? 0 : 1;
  }
  return open;
}

struct WallCase {
  const char* name;
  std::vector<StreetFace> faces;
  int open;  // cells left for the sky; -1: some but not all
};

class SkyCoverWalls : public ::testing::TestWithParam<WallCase> {};

TEST_P(SkyCoverWalls, LeavesTheSkyWhereNoFaceCoversTheCellWhole) {
  SkyCover cover(ViewProjection(), kCamera, kWidth, kHeight);
  cover.Cover(GetParam().faces, Mat4(1.0f));
  const int open = OpenCells(cover);
  if (GetParam().open >= 0) {
    EXPECT_EQ(open, GetParam().open);
  } else {
    EXPECT_GT(open, 0);
    EXPECT_LT(open, SkyCover::kBands * SkyCover::kColumns);
  }
  // Two triangles for each run of open cells, and never more than one a cell.
  const size_t vertices = cover.OpenTriangles().size();
  EXPECT_EQ(vertices == 0, open == 0);
  EXPECT_LE(vertices, static_cast<size_t>(open) * 6);
}

const int kAll = SkyCover::kBands * SkyCover::kColumns;

INSTANTIATE_TEST_SUITE_P(
    Walls, SkyCoverWalls,
    ::testing::Values(
        WallCase{"AWallFillingTheView", {Wall(-10.0f, -40.0f, 60.0f, -60.0f, 60.0f)}, 0},
        WallCase{"TheSameWallTurnedAway", {Wall(-10.0f, -40.0f, 60.0f, -60.0f, 60.0f, -1.0f)}, kAll},
        WallCase{"AWallUpToMidHeight", {Wall(-10.0f, -40.0f, 2.7f, -60.0f, 60.0f)}, -1},
        // The gap (+z is to the left) lies within the column right of the middle.
        WallCase{"TwoWallsWithAGapBetween",
                 {Wall(-10.0f, -40.0f, 60.0f, -60.0f, -1.05f), Wall(-10.0f, -40.0f, 60.0f, -0.45f, 60.0f)},
                 SkyCover::kBands},
        WallCase{"AWallBehindTheCamera", {Wall(20.0f, -40.0f, 60.0f, -60.0f, 60.0f)}, kAll},
        // The pavement under the camera reaches behind it: its part in front of the near
        // plane covers the bottom of the picture.
        WallCase{"AGroundCutByTheNearPlane",
                 {{{Vec3(-10, 0, -60), Vec3(-10, 0, 60), Vec3(30, 0, 60), Vec3(30, 0, -60)}, Vec3(0, 1, 0)}},
                 -1}),
    [](const ::testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

TEST(SkyCoverWall, ABandIsClosedOnlyBelowTheWallsTopEdge) {
  // The wall's top edge crosses the screen about mid-height: every band wholly below it is
  // closed, the band it crosses and every band above stay open.
  SkyCover cover(ViewProjection(), kCamera, kWidth, kHeight);
  cover.Cover({Wall(-10.0f, -40.0f, 2.7f, -60.0f, 60.0f)}, Mat4(1.0f));
  const platform::Vec4 top = ViewProjection() * platform::Vec4(-10.0f, 2.7f, 0.0f, 1.0f);
  const float edge = (top.y / top.w * 0.5f + 0.5f) * SkyCover::kBands;
  ASSERT_GT(edge, 4.0f);
  ASSERT_LT(edge, SkyCover::kBands - 4.0f);
  for (int b = 0; b < SkyCover::kBands; ++b) {
    const auto bandTop = static_cast<float>(b + 1);
    if (bandTop < edge - 0.1f) {
      EXPECT_TRUE(cover.Covered(SkyCover::kColumns / 2, b)) << "band " << b;
    } else if (bandTop > edge) {
      EXPECT_FALSE(cover.Covered(SkyCover::kColumns / 2, b)) << "band " << b;
    }
  }
}

TEST(SkyCoverStreet, TheHouseFrontsOfTheSideViewHideMostOfThePicture) {
  testsupport::TestWorld world;
  auto* street = world.scene().CreateGameObject("Street")->AddComponent<platform::StreetBackdrop>();
  const platform::BakedStreet baked = platform::StreetBuilder::Bake(street->pieces());
  SkyCover cover(ViewProjection(), kCamera, kWidth, kHeight);
  cover.Cover(baked.occluders, Mat4(1.0f));
  // Most of the picture is covered; the gaps between the houses, where a face's edge crosses
  // a cell, and the pavement reaching behind the camera are not.
  const int open = OpenCells(cover);
  EXPECT_LT(open, kAll / 2);
  EXPECT_GT(open, SkyCover::kBands / 2);
}

}  // namespace

namespace {

TEST(SkyCoverGround, AGroundReachingBehindTheCameraCoversTheBottomOfThePictureOnly) {
  SkyCover cover(ViewProjection(), kCamera, kWidth, kHeight);
  cover.Cover({{{Vec3(-10, 0, -60), Vec3(-10, 0, 60), Vec3(30, 0, 60), Vec3(30, 0, -60)}, Vec3(0, 1, 0)}}, Mat4(1.0f));
  for (int c = 0; c < SkyCover::kColumns; ++c) {
    EXPECT_TRUE(cover.Covered(c, 0)) << "column " << c;
    EXPECT_FALSE(cover.Covered(c, SkyCover::kBands / 2)) << "column " << c << " above the horizon";
  }
}

}  // namespace
