// A chunk of the street is left out only when nearer faces hide every pixel it could colour.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/render/StreetBackdrop.h"
#include "platform/render/StreetOcclusion.h"
#include "support/FaceRay.h"
#include "support/TestWorld.h"

namespace {

using platform::Mat4;
using platform::StreetFace;
using platform::StreetOcclusion;
using platform::Vec3;

constexpr int kWidth = 1280, kHeight = 720;

// The follow camera's side view: 13 m in front of the street, looking across it (-x).
Mat4 ViewProjection(const Vec3& camera) {
  const Mat4 view = glm::lookAt(camera, Vec3(0.0f, 2.0f, camera.z), Vec3(0, 1, 0));
  return glm::perspective(glm::radians(40.0f), 16.0f / 9.0f, 0.3f, 1000.0f) * view;
}
const Vec3 kCamera(13.0f, 3.5f, 0.0f);

// A wall across the view at x, from y0 to y1 and z0 to z1, facing +x (or -x).
StreetFace Wall(float x, float y0, float y1, float z0, float z1, float facing = 1.0f) {
  return {{Vec3(x, y0, z0), Vec3(x, y0, z1), Vec3(x, y1, z1), Vec3(x, y1, z0)}, Vec3(facing, 0, 0)};
}

struct BoxCase {
  const char* name;
  std::vector<StreetFace> faces;
  Vec3 lo, hi;
  bool hidden;
};

class StreetOcclusionBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(StreetOcclusionBoxes, HidesABoxOnlyBehindFacesThatCoverItWhole) {
  StreetOcclusion occlusion(ViewProjection(kCamera), kCamera, kWidth, kHeight);
  occlusion.AddFaces(GetParam().faces, Mat4(1.0f));
  EXPECT_EQ(occlusion.Hides(GetParam().lo, GetParam().hi), GetParam().hidden);
}

const Vec3 kFarLo(-30.0f, 0.0f, -4.0f), kFarHi(-24.0f, 20.0f, 4.0f);
// The side of a house whose front ends at z -1, turned to the camera at z 0; it shares the
// corner's edge with that front.
const StreetFace kHouseSide{{Vec3(-10, -40, -1), Vec3(-10, 60, -1), Vec3(-40, 60, -1), Vec3(-40, -40, -1)},
                            Vec3(0, 0, 1)};

void PrintTo(const BoxCase& box, std::ostream* out) { *out << box.name; }

INSTANTIATE_TEST_SUITE_P(
    Boxes, StreetOcclusionBoxes,
    ::testing::Values(
        BoxCase{"BehindAWallFillingTheView", {Wall(-10.0f, -40.0f, 60.0f, -60.0f, 60.0f)}, kFarLo, kFarHi, true},
        BoxCase{
            "BehindTheSameWallTurnedAway", {Wall(-10.0f, -40.0f, 60.0f, -60.0f, 60.0f, -1.0f)}, kFarLo, kFarHi, false},
        BoxCase{"InFrontOfTheWall", {Wall(-10.0f, -40.0f, 60.0f, -60.0f, 60.0f)}, {-8, 0, -1}, {-6, 2, 1}, false},
        BoxCase{
            "ReachingThroughTheWall", {Wall(-10.0f, -40.0f, 60.0f, -60.0f, 60.0f)}, {-30, 0, -1}, {-9.9f, 2, 1}, false},
        BoxCase{"BehindAGapBetweenTwoWalls",
                {Wall(-10.0f, -40.0f, 60.0f, -60.0f, -0.3f), Wall(-10.0f, -40.0f, 60.0f, 0.3f, 60.0f)},
                kFarLo,
                kFarHi,
                false},
        BoxCase{"BehindTwoWallsThatOverlap",
                {Wall(-10.0f, -40.0f, 60.0f, -60.0f, 0.5f), Wall(-10.5f, -40.0f, 60.0f, -0.5f, 60.0f)},
                kFarLo,
                kFarHi,
                true},
        // Two faces sharing a slanted edge (the same corners) hide what lies behind both.
        BoxCase{"BehindTwoFacesSharingASlantedEdge",
                {{{Vec3(-10, -40, -60), Vec3(-10, -40, 0.3f), Vec3(-10, 60, -0.3f), Vec3(-10, 60, -60)}, Vec3(1, 0, 0)},
                 {{Vec3(-10, -40, 0.3f), Vec3(-10, -40, 60), Vec3(-10, 60, 60), Vec3(-10, 60, -0.3f)}, Vec3(1, 0, 0)}},
                kFarLo,
                kFarHi,
                true},
        // Meeting edge to edge without sharing corners, they may leave a crack between them.
        BoxCase{"BehindTwoWallsMeetingButNotSharingCorners",
                {Wall(-10.0f, -40.0f, 60.0f, -60.0f, 0.2f), Wall(-10.0f, -41.0f, 61.0f, 0.2f, 60.0f)},
                kFarLo,
                kFarHi,
                false},
        // Past a house's corner the box shows beside its front, but behind its side.
        BoxCase{"BehindAHousesFrontAndSide",
                {Wall(-10.0f, -40.0f, 60.0f, -60.0f, -1.0f), kHouseSide},
                {-30, 0, -4},
                {-24, 20, -1.5f},
                true},
        BoxCase{"BehindAHousesFrontAlone",
                {Wall(-10.0f, -40.0f, 60.0f, -60.0f, -1.0f)},
                {-30, 0, -4},
                {-24, 20, -1.5f},
                false},
        BoxCase{"RisingAboveAWallsTopEdge", {Wall(-10.0f, -40.0f, 6.0f, -60.0f, 60.0f)}, kFarLo, kFarHi, false},
        BoxCase{"BehindTheCamera", {Wall(-10.0f, -40.0f, 60.0f, -60.0f, 60.0f)}, {20, 0, -1}, {22, 2, 1}, false},
        BoxCase{"AroundTheCamera", {Wall(-10.0f, -40.0f, 60.0f, -60.0f, 60.0f)}, {10, 0, -1}, {16, 6, 1}, false}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// The outline pass pushes a face out by its depth times the outline's width: a box whose edge
// lies just inside a wall's edge on the screen is hidden, its pushed-out hull is not.
TEST(StreetOcclusionOutline, AHullPeekingPastTheWallsEdgeKeepsTheBox) {
  const Vec3 lo(-60.0f, 0.0f, -4.0f), hi(-54.0f, 20.0f, 4.0f);
  // Seen from the camera, the box's edge (at z 4, 67 m away) lines up with z 1.37 on the wall
  // 23 m away; the wall reaches 12 cm (about 5 px) past it, the hull 0.7 m wide would not.
  const float edge = 4.0f * 23.0f / 67.0f + 0.12f;
  StreetOcclusion occlusion(ViewProjection(kCamera), kCamera, kWidth, kHeight);
  occlusion.AddFaces({Wall(-10.0f, -40.0f, 60.0f, -60.0f, edge)}, Mat4(1.0f));
  EXPECT_TRUE(occlusion.Hides(lo, hi));
  EXPECT_FALSE(occlusion.Hides(lo, hi, 0.01f));
}

// Of the real street seen from along it, every point of a chunk's bounds that is in sight lies
// within the part of the screen left open for the chunk; some chunks are left out whole, some
// are cut down to a gap between the houses.
TEST(StreetOcclusionStreet, EveryPointInSightLiesWithinTheOpenPart) {
  testsupport::TestWorld world;
  auto* street = world.scene().CreateGameObject("Street")->AddComponent<platform::StreetBackdrop>();
  const platform::BakedStreet baked = platform::StreetBuilder::Bake(street->pieces());
  int hidden = 0, cut = 0;
  for (const float z : {-20.0f, 0.0f, 17.0f, 45.0f}) {
    const Vec3 camera(13.0f, 3.5f, z);
    StreetOcclusion occlusion(ViewProjection(camera), camera, kWidth, kHeight);
    occlusion.AddFaces(baked.occluders, Mat4(1.0f));
    for (const platform::StreetChunk& chunk : baked.chunks) {
      const StreetOcclusion::ScreenRect open = occlusion.OpenPart(chunk.boundsMin, chunk.boundsMax);
      if (!open.cut) continue;
      const bool whole = open.lo.x >= open.hi.x || open.lo.y >= open.hi.y;
      hidden += whole ? 1 : 0;
      cut += whole ? 0 : 1;
      for (int i = 0; i <= 8; ++i) {
        for (int j = 0; j <= 8; ++j) {
          for (int k = 0; k <= 8; ++k) {
            const Vec3 at = glm::mix(chunk.boundsMin, chunk.boundsMax, Vec3(i, j, k) / 8.0f);
            // Only what falls on the screen can be seen.
            const platform::Vec4 clip = ViewProjection(camera) * platform::Vec4(at, 1.0f);
            if (glm::any(glm::greaterThan(glm::abs(platform::Vec3(clip)), Vec3(clip.w)))) continue;
            const bool behind = std::any_of(baked.occluders.begin(), baked.occluders.end(), [&](const StreetFace& f) {
              return testsupport::SegmentMeetsFace(f, camera, at);
            });
            if (behind) continue;
            const platform::Vec2 pixel =
                (platform::Vec2(clip) / clip.w * 0.5f + 0.5f) * platform::Vec2(kWidth, kHeight);
            ASSERT_TRUE(glm::all(glm::greaterThanEqual(pixel, open.lo)) && glm::all(glm::lessThanEqual(pixel, open.hi)))
                << "a point in sight at pixel " << pixel.x << ", " << pixel.y << " lies outside the open part "
                << open.lo.x << ", " << open.lo.y << " to " << open.hi.x << ", " << open.hi.y << ", camera at z " << z;
          }
        }
      }
    }
  }
  EXPECT_GT(hidden, 0);
  EXPECT_GT(cut, 0);
}

// A box behind a gap between two walls shows only through the gap.
TEST(StreetOcclusionGap, ABoxBehindAGapIsOpenOnlyAroundTheGap) {
  StreetOcclusion occlusion(ViewProjection(kCamera), kCamera, kWidth, kHeight);
  occlusion.AddFaces({Wall(-10.0f, -40.0f, 60.0f, -60.0f, -0.3f), Wall(-10.0f, -40.0f, 60.0f, 0.3f, 60.0f)},
                     Mat4(1.0f));
  const StreetOcclusion::ScreenRect open = occlusion.OpenPart(kFarLo, kFarHi);
  EXPECT_TRUE(open.cut);
  // The gap, 0.6 m wide 23 m away, is about 26 px wide in the middle of the screen.
  EXPECT_LT(open.lo.x, kWidth * 0.5f - 13.0f);
  EXPECT_GT(open.hi.x, kWidth * 0.5f + 13.0f);
  EXPECT_LT(open.hi.x - open.lo.x, 120.0f);
  EXPECT_FALSE(occlusion.Hides(kFarLo, kFarHi));
}

}  // namespace
