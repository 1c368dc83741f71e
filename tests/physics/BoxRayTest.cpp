// Rays against a turned box: where they enter, the face they cross and what they miss, to a
// tenth of a millimetre (fighters stand on the street's ground box by these distances).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "physics/PhysicsFixtures.h"
#include "platform/physics/Physics.h"
#include "support/TestWorld.h"

using namespace platform;
using namespace physicstest;

namespace {

// A 2 x 1 x 4 box centred at (1, 2, 3), turned 30 degrees about y.
const Vec3 kCentre(1.0f, 2.0f, 3.0f);
const Vec3 kSize(2.0f, 1.0f, 4.0f);
const Quat kTurn = glm::angleAxis(glm::radians(30.0f), Vec3(0.0f, 1.0f, 0.0f));

struct BoxRay {
  std::string name;
  Vec3 entry;       // in the box's frame, on a face; for a miss, a point the ray passes
  Vec3 direction;   // in the box's frame
  Vec3 faceNormal;  // in the box's frame; zero: the ray misses
  float before;     // how far before the entry point the ray starts (0: at it)
  float length;     // the ray's length
};

// Failures name the case rather than dump its bytes.
void PrintTo(const BoxRay& ray, std::ostream* os) { *os << ray.name; }

class TurnedBox : public ::testing::TestWithParam<BoxRay> {
 protected:
  void SetUp() override {
    GameObject* box = MakeStaticBox(world.scene(), "Box", kCentre, kSize, Layer("Environment"));
    box->transform()->SetRotation(kTurn);
    world.Frames(1);
  }
  static Vec3 ToWorld(const Vec3& local) { return kCentre + kTurn * local; }
  testsupport::TestWorld world;
};

TEST_P(TurnedBox, RayEntersWhereTheFaceIs) {
  const BoxRay& c = GetParam();
  const Vec3 dir = glm::normalize(c.direction);
  const Vec3 origin = ToWorld(c.entry - dir * c.before);
  RaycastHit hit;
  const bool found = Physics::Raycast(origin, kTurn * dir, c.length, Physics::kAllLayers, hit);
  const bool expected = c.faceNormal != Vec3(0.0f);
  ASSERT_EQ(found, expected);
  if (!found) return;
  EXPECT_NEAR(hit.distance, c.before, 1e-4f);
  const Vec3 point = ToWorld(c.entry);
  EXPECT_NEAR(hit.point.x, point.x, 1e-4f);
  EXPECT_NEAR(hit.point.y, point.y, 1e-4f);
  EXPECT_NEAR(hit.point.z, point.z, 1e-4f);
  const Vec3 normal = kTurn * c.faceNormal;
  EXPECT_NEAR(glm::dot(hit.normal, normal), 1.0f, 1e-4f);
  EXPECT_EQ(hit.collider->gameObject()->name, "Box");
}

const Vec3 kUp(0, 1, 0), kDown(0, -1, 0), kX(1, 0, 0), kZ(0, 0, 1), kNone(0.0f);

INSTANTIATE_TEST_SUITE_P(
    Rays, TurnedBox,
    ::testing::Values(BoxRay{"StraightDownOnTheTop", {0.3f, 0.5f, -1.2f}, kDown, kUp, 5.0f, 10.0f},
                      BoxRay{"SlantedOntoTheTop", {-0.9f, 0.5f, 1.9f}, {0.4f, -1.0f, -0.3f}, kUp, 2.5f, 10.0f},
                      BoxRay{"UpIntoTheBottom", {0.5f, -0.5f, 0.5f}, kUp, kDown, 3.0f, 10.0f},
                      BoxRay{"OntoTheNearSide", {1.0f, 0.1f, 0.7f}, {-1.0f, -0.2f, 0.1f}, kX, 4.0f, 10.0f},
                      BoxRay{"OntoTheFarEnd", {0.2f, -0.3f, -2.0f}, {0.1f, 0.1f, 1.0f}, -kZ, 1.5f, 10.0f},
                      BoxRay{"ShortOfTheTop", {0.3f, 0.5f, -1.2f}, kDown, kNone, 5.0f, 4.9f},
                      BoxRay{"PastTheCorner", {1.05f, 0.5f, 2.05f}, kDown, kNone, 5.0f, 10.0f},
                      BoxRay{"AlongTheTopJustAbove", {-3.0f, 0.51f, 0.0f}, kX, kNone, 0.0f, 10.0f},
                      // Feet resting on the ground start in its 4 cm skin: hit where they are.
                      BoxRay{"FromTheTopFace", {0.3f, 0.5f, -1.2f}, kDown, kUp, 0.0f, 10.0f},
                      BoxRay{"FromTheSkinOfTheTop", {0.3f, 0.48f, -1.2f}, {0.2f, -1.0f, 0.1f}, kUp, 0.0f, 10.0f},
                      BoxRay{"FromTheSkinOutward", {0.3f, 0.48f, -1.2f}, kUp, kNone, 0.0f, 10.0f},
                      BoxRay{"FromDeepInside", {0.3f, 0.3f, -1.2f}, kDown, kNone, 0.0f, 10.0f}),
    [](const ::testing::TestParamInfo<BoxRay>& info) { return info.param.name; });

}  // namespace
