// The sky is left out only where the street's faces turned to the camera cover every pixel
// centre, alone or together; everywhere else (a gap, a crack where faces meet without sharing
// their corners, a face turned away or cut by the near plane) it is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "platform/render/SkyCover.h"
#include "platform/render/StreetBackdrop.h"
#include "support/FaceRay.h"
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

void PrintTo(const WallCase& wall, std::ostream* out) { *out << wall.name; }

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
        // Two faces sharing a slanted edge (the same corners) fill the view together: the
        // rasterizer gives every pixel centre along the edge to one of them.
        WallCase{
            "TwoFacesSharingASlantedEdge",
            {{{Vec3(-10, -40, -60), Vec3(-10, -40, 0.3f), Vec3(-10, 60, -0.3f), Vec3(-10, 60, -60)}, Vec3(1, 0, 0)},
             {{Vec3(-10, -40, 0.3f), Vec3(-10, -40, 60), Vec3(-10, 60, 60), Vec3(-10, 60, -0.3f)}, Vec3(1, 0, 0)}},
            0},
        WallCase{"TwoWallsThatOverlap",
                 {Wall(-10.0f, -40.0f, 60.0f, -60.0f, 0.5f), Wall(-10.5f, -40.0f, 60.0f, -0.5f, 60.0f)},
                 0},
        // Meeting edge to edge without sharing corners, the rasterizer may leave a crack
        // between them, 8 px left of the middle.
        WallCase{"TwoWallsMeetingButNotSharingCorners",
                 {Wall(-10.0f, -40.0f, 60.0f, -60.0f, 0.2f), Wall(-10.0f, -41.0f, 61.0f, 0.2f, 60.0f)},
                 SkyCover::kBands},
        // A wall up to mid-height and the ground running in under it from the camera's side.
        WallCase{"AWallStandingOnTheGround",
                 {Wall(-10.0f, -0.2f, 60.0f, -60.0f, 60.0f),
                  {{Vec3(-10.5f, 0, -60), Vec3(-10.5f, 0, 60), Vec3(30, 0, 60), Vec3(30, 0, -60)}, Vec3(0, 1, 0)}},
                 0},
        // A house's front and its side, seen from past its corner, share the corner's edge.
        // Past the side, a far wall reaches in behind it.
        WallCase{"AHousesFrontAndSideMeetingAtItsCorner",
                 {Wall(-10.0f, -40.0f, 60.0f, -60.0f, -1.0f),
                  {{Vec3(-10, -40, -1), Vec3(-10, 60, -1), Vec3(-120, 60, -1), Vec3(-120, -40, -1)}, Vec3(0, 0, 1)},
                  Wall(-100.0f, -400.0f, 60.0f, -3.0f, 600.0f)},
                 0},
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

// Of an open cell only the slices about the gap are drawn: the gap, 0.6 m wide 23 m away, is
// about 26 px wide, a slice 8 px.
TEST(SkyCoverWall, TheSkyIsDrawnOnlyAboutAGapBetweenTwoWalls) {
  SkyCover cover(ViewProjection(), kCamera, kWidth, kHeight);
  cover.Cover({Wall(-10.0f, -40.0f, 60.0f, -60.0f, -1.05f), Wall(-10.0f, -40.0f, 60.0f, -0.45f, 60.0f)}, Mat4(1.0f));
  const std::vector<platform::Vec2> triangles = cover.OpenTriangles();
  std::vector<float> width(SkyCover::kBands, 0.0f);
  for (size_t k = 0; k + 5 < triangles.size(); k += 6) {
    const float x0 = (triangles[k].x * 0.5f + 0.5f) * kWidth, x1 = (triangles[k + 1].x * 0.5f + 0.5f) * kWidth;
    const auto band = static_cast<size_t>(std::lround((triangles[k].y * 0.5f + 0.5f) * SkyCover::kBands));
    ASSERT_LT(band, width.size());
    EXPECT_GE(x0, kWidth * 0.5f);
    EXPECT_LE(x1, kWidth * 0.55f);
    width[band] += x1 - x0;
  }
  for (size_t b = 0; b < width.size(); ++b) {
    EXPECT_GE(width[b], 24.0f) << "band " << b;
    EXPECT_LE(width[b], 48.0f) << "band " << b;
  }
}

TEST(SkyCoverStreet, TheHouseFrontsOfTheSideViewHideMostOfThePicture) {
  testsupport::TestWorld world;
  auto* street = world.scene().CreateGameObject("Street")->AddComponent<platform::StreetBackdrop>();
  const platform::BakedStreet baked = platform::StreetBuilder::Bake(street->pieces());
  SkyCover cover(ViewProjection(), kCamera, kWidth, kHeight);
  cover.Cover(baked.occluders, Mat4(1.0f));
  // The houses fill the picture above the street, their sides the gaps between them, and
  // the road, kerbs and pavements the picture below.
  EXPECT_LT(OpenCells(cover), kAll / 20);
}

struct StreetView {
  const char* name;
  Vec3 camera, target;
  Mat4 model;  // where the street stands
  int fewestOpen, mostOpen;
};

void PrintTo(const StreetView& view, std::ostream* out) { *out << view.name; }

class SkyCoverStreetViews : public ::testing::TestWithParam<StreetView> {};

// Seen from along the street, higher or lower, with the street moved, tilted or its houses
// pressed low: every pixel centre of a cell left out lies on a face of the street. Where the
// houses fill the picture, few cells stay open; where the sky shows, some do.
TEST_P(SkyCoverStreetViews, LeavesOutOnlyCellsTheStreetCovers) {
  const StreetView& view = GetParam();
  testsupport::TestWorld world;
  auto* street = world.scene().CreateGameObject("Street")->AddComponent<platform::StreetBackdrop>();
  const platform::BakedStreet baked = platform::StreetBuilder::Bake(street->pieces());
  const Mat4 viewProjection = glm::perspective(glm::radians(40.0f), 16.0f / 9.0f, 0.3f, 1000.0f) *
                              glm::lookAt(view.camera, view.target, Vec3(0, 1, 0));
  SkyCover cover(viewProjection, view.camera, kWidth, kHeight);
  cover.Cover(baked.occluders, view.model);
  // The faces in the world, those turned to the camera.
  const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(view.model)));
  std::vector<StreetFace> faces;
  for (const StreetFace& f : baked.occluders) {
    StreetFace moved{{}, glm::normalize(normals * f.normal)};
    for (size_t k = 0; k < 4; ++k) moved.corners[k] = Vec3(view.model * platform::Vec4(f.corners[k], 1.0f));
    if (glm::dot(moved.normal, view.camera - moved.corners[0]) > 0.0f) faces.push_back(moved);
  }
  const Mat4 unproject = glm::inverse(viewProjection);
  const auto at = [&](float px, float py, float depth) {
    const platform::Vec4 p =
        unproject * platform::Vec4(px / kWidth * 2.0f - 1.0f, py / kHeight * 2.0f - 1.0f, depth, 1.0f);
    return Vec3(p) / p.w;
  };
  const float cellWidth = static_cast<float>(kWidth) / SkyCover::kColumns;
  const float cellHeight = static_cast<float>(kHeight) / SkyCover::kBands;
  int open = 0;
  for (int b = 0; b < SkyCover::kBands; ++b) {
    for (int c = 0; c < SkyCover::kColumns; ++c) {
      if (!cover.Covered(c, b)) {
        ++open;
        continue;
      }
      // Every third pixel centre of the cell, its edges' rows and columns among them.
      for (float y = std::floor(b * cellHeight) + 0.5f; y < (b + 1) * cellHeight + 0.5f; y += 3.0f) {
        for (float x = std::floor(c * cellWidth) + 0.5f; x < (c + 1) * cellWidth + 0.5f; x += 3.0f) {
          const Vec3 near = at(x, y, -1.0f), far = at(x, y, 1.0f);
          const bool met = std::any_of(faces.begin(), faces.end(), [&](const StreetFace& f) {
            return testsupport::SegmentMeetsFace(f, near, far, 1e-4f);
          });
          ASSERT_TRUE(met) << "pixel " << x << ", " << y << " in the cell " << c << ", " << b << " shows the sky";
        }
      }
    }
  }
  EXPECT_GE(open, view.fewestOpen);
  EXPECT_LE(open, view.mostOpen);
}

Mat4 Tilted(float angle, Vec3 axis) { return glm::rotate(Mat4(1.0f), glm::radians(angle), axis); }

INSTANTIATE_TEST_SUITE_P(
    Views, SkyCoverStreetViews,
    ::testing::Values(
        StreetView{"FromTheFollowCamera", kCamera, {0.0f, 2.0f, 0.0f}, Mat4(1.0f), 0, kAll / 20},
        StreetView{"FurtherAlong", {13.0f, 3.5f, 17.0f}, {0.0f, 2.0f, 17.0f}, Mat4(1.0f), 0, kAll / 20},
        StreetView{"FromHighUpLookingDown", {13.0f, 9.0f, 5.0f}, {0.0f, 3.0f, 5.0f}, Mat4(1.0f), 0, kAll / 20},
        StreetView{"LookingUpPastTheRoofs", {13.0f, 2.0f, -20.0f}, {0.0f, 14.0f, -20.0f}, Mat4(1.0f), 1, kAll},
        StreetView{
            "WithLowHouses", kCamera, {0.0f, 2.0f, 0.0f}, glm::scale(Mat4(1.0f), Vec3(1.0f, 0.3f, 1.0f)), 1, kAll},
        StreetView{"TiltedAndMoved",
                   kCamera,
                   {0.0f, 2.0f, 0.0f},
                   glm::translate(Mat4(1.0f), Vec3(-3.0f, -1.0f, 2.5f)) * Tilted(4.0f, Vec3(0, 0, 1)) *
                       Tilted(-7.0f, Vec3(0, 1, 0)),
                   1,
                   kAll}),
    [](const ::testing::TestParamInfo<StreetView>& info) { return std::string(info.param.name); });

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
