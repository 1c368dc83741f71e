// The same ray cast again gives the distance to what is there now: whatever moved on the
// ray's layer since the first cast - by code, by a physics step, as part of a body on another
// layer - or got resized, is seen by the second.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "physics/PhysicsFixtures.h"
#include "platform/physics/Physics.h"
#include "support/TestWorld.h"

using namespace platform;
using namespace physicstest;

namespace {

// Straight down from 5 m above the origin, against "Environment" only.
float DistanceDown() {
  RaycastHit hit;
  if (!Physics::Raycast(Vec3(0.0f, 5.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 10.0f, LayerMask::GetMask({"Environment"}),
                        hit)) {
    return -1.0f;
  }
  return hit.distance;
}

// A 2 m wall at the origin (its top 4 m below the ray's start) and, over it, a unit box that
// is part of a body: a crate on "Environment" itself, or the arm of a body on "Enemy".
struct Yard {
  GameObject* wall = nullptr;
  GameObject* body = nullptr;
  GameObject* box = nullptr;
};

struct Case {
  std::string name;
  bool armOfAnEnemy;  // the box is a child of an "Enemy" body rather than a crate
  std::function<void(testsupport::TestWorld&, Yard&)> change;
  std::function<float(const Yard&)> expected;  // distance after the change
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

float BelowBoxTop(const Yard& y) { return 5.0f - (y.box->transform()->position().y + 0.5f); }

class RepeatedRay : public ::testing::TestWithParam<Case> {};

TEST_P(RepeatedRay, MeasuresWhatIsThereNow) {
  testsupport::TestWorld world;
  Yard y;
  y.wall = MakeStaticBox(world.scene(), "Wall", Vec3(0.0f), Vec3(2.0f), Layer("Environment"));
  // A street that reaches far: the ray's length stays its own, whatever moves near it.
  MakeStaticBox(world.scene(), "FarEnd", Vec3(100.0f, -50.0f, 0.0f), Vec3(1.0f), Layer("Enemy"));
  const bool arm = GetParam().armOfAnEnemy;
  y.body = MakeBody(world.scene(), "Body", Vec3(0.0f, 3.0f, 0.0f), Layer(arm ? "Enemy" : "Environment"));
  y.body->GetComponent<Rigidbody>()->SetUseGravity(false);
  y.box = y.body;
  if (arm) {
    // The body's own box sits aside; its arm over the wall is on the ray's layer.
    y.body->GetComponent<BoxCollider>()->center = Vec3(3.0f, 0.0f, 0.0f);
    y.box = world.scene().CreateGameObject("Arm", y.body->transform());
    y.box->layer = Layer("Environment");
    y.box->AddComponent<BoxCollider>();
  }
  world.Frames(1);
  ASSERT_NEAR(DistanceDown(), BelowBoxTop(y), 1e-4f);
  ASSERT_NEAR(DistanceDown(), BelowBoxTop(y), 1e-4f);

  GetParam().change(world, y);
  EXPECT_NEAR(DistanceDown(), GetParam().expected(y), 1e-4f);
}

const Case kCases[] = {
    {"NothingChanged", false, [](testsupport::TestWorld&, Yard&) {}, BelowBoxTop},
    {"CrateMovedByCode", false,
     [](testsupport::TestWorld&, Yard& y) { y.body->transform()->SetPosition(Vec3(0.0f, 2.0f, 0.0f)); }, BelowBoxTop},
    {"CrateMovedByAStep", false,
     [](testsupport::TestWorld& w, Yard& y) {
       y.body->GetComponent<Rigidbody>()->SetVelocity(Vec3(0.0f, -3.0f, 0.0f));
       w.Frames(3);
       ASSERT_LT(y.body->transform()->position().y, 2.95f);
     },
     BelowBoxTop},
    {"CrateTakenAway", false, [](testsupport::TestWorld&, Yard& y) { y.body->SetActive(false); },
     [](const Yard&) { return 4.0f; }},
    {"CrateGrown", false,
     [](testsupport::TestWorld&, Yard& y) { y.body->GetComponent<BoxCollider>()->size = Vec3(2.0f); },
     [](const Yard&) { return 1.0f; }},
    {"CrateMovedToAnotherLayer", false, [](testsupport::TestWorld&, Yard& y) { y.body->layer = Layer("Enemy"); },
     [](const Yard&) { return 4.0f; }},
    {"EnemyWithTheArmMovedByCode", true,
     [](testsupport::TestWorld&, Yard& y) { y.body->transform()->SetPosition(Vec3(0.0f, 2.0f, 0.0f)); }, BelowBoxTop},
    {"EnemyWithTheArmMovedByAStep", true,
     [](testsupport::TestWorld& w, Yard& y) {
       y.body->GetComponent<Rigidbody>()->SetVelocity(Vec3(0.0f, 3.0f, 0.0f));
       w.Frames(3);
     },
     BelowBoxTop},
    {"ArmLoweredAgainstTheEnemy", true,
     [](testsupport::TestWorld&, Yard& y) { y.box->transform()->SetLocalPosition(Vec3(0.0f, -1.0f, 0.0f)); },
     BelowBoxTop},
    {"ArmRemoved", true,
     [](testsupport::TestWorld& w, Yard& y) {
       y.box->GetComponent<BoxCollider>()->SetEnabled(false);
       w.Frames(1);
     },
     [](const Yard&) { return 4.0f; }},
    {"WallRaised", false,
     [](testsupport::TestWorld&, Yard& y) {
       y.body->SetActive(false);
       y.wall->transform()->SetPosition(Vec3(0.0f, 1.0f, 0.0f));
     },
     [](const Yard&) { return 3.0f; }},
};

INSTANTIATE_TEST_SUITE_P(Changes, RepeatedRay, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
