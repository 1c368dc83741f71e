// Forces, drag, gravity, constraints and kinematic bodies, stepped one 0.02 s step per frame.
#include <gtest/gtest.h>

#include "physics/PhysicsFixtures.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "support/TestWorld.h"

using namespace platform;
using namespace physicstest;

namespace {

// Passed as the frame length so that one frame runs one physics step; the expected values below
// are built from it.
constexpr float kStep = TimeState::fixedDeltaTime;

// A 2 kg box floating without gravity, far from anything.
class Floating : public ::testing::Test {
 protected:
  // Gravity goes off before the first step, which would otherwise leave 9.81 * 0.02 = 0.196 m/s
  // downwards. Angular drag goes to zero so that a spin keeps its value from step to step.
  void SetUp() override {
    object = MakeBody(world.scene(), "Box", Vec3(0.0f, 10.0f, 0.0f), 0, 2.0f);
    rb = object->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0.0f);
    world.Frames(1, kStep);
  }
  void Steps(int n) { world.Frames(n, kStep); }
  testsupport::TestWorld world;
  GameObject* object = nullptr;
  Rigidbody* rb = nullptr;
};

struct ModeCase {
  const char* name;
  ForceMode mode;
  Vec3 dvAtOnce;    // velocity change before any step
  Vec3 dvOverStep;  // after one step, in all
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class Modes : public Floating, public ::testing::WithParamInterface<ModeCase> {};

// From rest the velocity equals the change made. Along x, 3 on 2 kg gives 3 * 0.02 / 2 = 0.03 m/s
// for Force, 0.06 for Acceleration, 1.5 for Impulse and 3 for VelocityChange. The first two wait
// for the step, the last two show before it.
TEST_P(Modes, EachModeChangesTheVelocityAsDocumentedAndOnlyOnce) {
  const ModeCase& c = GetParam();
  rb->AddForce(Vec3(3.0f, -1.0f, 0.5f), c.mode);
  const Vec3 atOnce = rb->velocity();
  Steps(1);
  const Vec3 afterOne = rb->velocity();
  Steps(3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(atOnce[i], c.dvAtOnce[i], 1e-5f) << c.name << " axis " << i;
    EXPECT_NEAR(afterOne[i], c.dvOverStep[i], 1e-5f) << c.name << " axis " << i;
    // A force acts for exactly one step: no change afterwards.
    EXPECT_NEAR(rb->velocity()[i], afterOne[i], 1e-6f) << c.name << " axis " << i;
  }
}

// F = (3, -1, 0.5) on 2 kg over 0.02 s.
INSTANTIATE_TEST_SUITE_P(
    AllModes, Modes,
    ::testing::Values(ModeCase{"Force", ForceMode::Force, Vec3(0.0f), Vec3(3.0f, -1.0f, 0.5f) * kStep / 2.0f},
                      ModeCase{"Acceleration", ForceMode::Acceleration, Vec3(0.0f), Vec3(3.0f, -1.0f, 0.5f) * kStep},
                      ModeCase{"Impulse", ForceMode::Impulse, Vec3(1.5f, -0.5f, 0.25f), Vec3(1.5f, -0.5f, 0.25f)},
                      ModeCase{"VelocityChange", ForceMode::VelocityChange, Vec3(3.0f, -1.0f, 0.5f),
                               Vec3(3.0f, -1.0f, 0.5f)}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(Floating, AForceAddedBetweenStepsActsInTheNextStepOnly) {
  rb->AddForce(Vec3(0.0f, 100.0f, 0.0f));
  rb->AddForce(Vec3(0.0f, 100.0f, 0.0f));  // forces of one step add up
  EXPECT_EQ(rb->velocity().y, 0.0f);
  const float y0 = object->transform()->position().y;
  Steps(1);
  // Together 200 * 0.02 / 2 = 2 m/s. The same value after another step shows that the sum was
  // cleared.
  EXPECT_NEAR(rb->velocity().y, 200.0f * kStep / 2.0f, 1e-4f);
  Steps(1);
  EXPECT_NEAR(rb->velocity().y, 200.0f * kStep / 2.0f, 1e-4f);
  // Two steps at 2 m/s cover 0.08 m, just over the 0.076 m asked for. A first step that still
  // moved with the old velocity would leave only 0.04 m.
  EXPECT_GT(object->transform()->position().y, y0 + 2.0f * kStep * 1.9f);
}

TEST_F(Floating, DragScalesTheVelocityByOneOverOnePlusDragDtEachStep) {
  for (float drag : {0.5f, 2.0f, 10.0f}) {
    rb->SetDrag(drag);
    // Set afresh so that one drag's slowing does not carry into the next. With drag 10 the speed
    // goes from 4 to 4 / 1.2 = 3.333 and then to 2.778.
    rb->SetVelocity(Vec3(4.0f, 0.0f, 0.0f));
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 4.0f / (1.0f + drag * kStep), 1e-4f) << drag;
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 4.0f / std::pow(1.0f + drag * kStep, 2.0f), 1e-4f) << drag;
  }
}

TEST_F(Floating, GravityPullsOnlyWhenUsed) {
  rb->SetUseGravity(true);
  Steps(10);
  EXPECT_NEAR(rb->velocity().y, -9.81f * 10 * kStep, 1e-4f);
  // Switching gravity off ends the pull but keeps the speed already gained, 1.962 m/s after ten
  // steps, and leaves the world's gravity as it was.
  rb->SetUseGravity(false);
  const float v = rb->velocity().y;
  Steps(5);
  EXPECT_FLOAT_EQ(rb->velocity().y, v);
  EXPECT_EQ(Physics::gravity(), Vec3(0.0f, -9.81f, 0.0f));
}

TEST_F(Floating, FrozenAxesIgnorePushesAndTurns) {
  rb->SetConstraints(FreezePositionX | FreezeRotation);
  const Quat before = object->transform()->rotation();
  // On 2 kg this gives 25 m/s along y, or 5 m in ten steps, so the box ends well past 11 while x
  // must stay exactly 0.
  rb->AddForce(Vec3(50.0f, 50.0f, 0.0f), ForceMode::Impulse);
  rb->AddTorque(Vec3(10.0f, 20.0f, 30.0f), ForceMode::Impulse);
  rb->SetAngularVelocity(Vec3(1.0f, 2.0f, 3.0f));
  Steps(10);
  EXPECT_EQ(object->transform()->position().x, 0.0f);
  EXPECT_GT(object->transform()->position().y, 11.0f);
  EXPECT_EQ(object->transform()->rotation(), before);
  EXPECT_EQ(rb->angularVelocity(), Vec3(0.0f));
}

TEST_F(Floating, TorqueTurnsTheBodyAndRelativeTorqueUsesItsOwnAxes) {
  // Turned 90 degrees about z, the body's own y axis is the world's -x.
  object->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0.0f, 0.0f, 1.0f)));
  rb->AddRelativeTorque(Vec3(0.0f, 1.0f, 0.0f), ForceMode::VelocityChange);
  EXPECT_NEAR(rb->angularVelocity().x, -1.0f, 1e-5f);
  EXPECT_NEAR(rb->angularVelocity().y, 0.0f, 1e-5f);
  // The spin is cleared but the body stays turned, so the next torque shows that AddTorque works
  // along the world's axes. Acceleration leaves inertia out: 0.5 * 0.02 = 0.01 rad/s.
  rb->SetAngularVelocity(Vec3(0.0f));
  rb->AddTorque(Vec3(0.0f, 0.5f, 0.0f), ForceMode::Acceleration);
  Steps(1);
  EXPECT_NEAR(rb->angularVelocity().y, 0.5f * kStep, 1e-5f);
  Steps(10);
  EXPECT_NEAR(rb->angularVelocity().y, 0.5f * kStep, 1e-5f);
  EXPECT_GT(std::abs(object->transform()->eulerAngles().y), 0.05f);
}

TEST_F(Floating, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
  rb->SetVelocity(Vec3(1.0f, 0.0f, 0.0f));
  rb->AddForce(Vec3(0.0f, 10.0f, 0.0f));  // pushed and placed in the same frame, like a spawn
  // The step starts from the new place, moves on by 1 * 0.02 m to x = -4.98, and still applies the
  // force queued before the move, worth 0.1 m/s.
  object->transform()->SetPosition(Vec3(-5.0f, 2.0f, 0.0f));
  Steps(1);
  EXPECT_NEAR(object->transform()->position().x, -5.0f + kStep, 1e-5f);
  EXPECT_NEAR(rb->velocity().y, 10.0f * kStep / 2.0f, 1e-5f);
  rb->MovePosition(Vec3(3.0f, 3.0f, 3.0f));
  Steps(1);
  EXPECT_NEAR(object->transform()->position().x, 3.0f + kStep, 1e-5f);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
}

TEST(Kinematic, IgnoresForcesAndGravityAndFollowsItsTransform) {
  testsupport::TestWorld world;
  GameObject* platformObject = MakeBody(world.scene(), "Lift", Vec3(0.0f, 1.0f, 0.0f), Layer("Environment"));
  auto* rb = platformObject->GetComponent<Rigidbody>();
  rb->SetKinematic(true);
  rb->AddForce(Vec3(0.0f, 1000.0f, 0.0f));
  rb->AddForce(Vec3(0.0f, 1000.0f, 0.0f), ForceMode::Impulse);
  world.Frames(10, kStep);
  EXPECT_EQ(platformObject->transform()->position(), Vec3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(rb->velocity(), Vec3(0.0f));
  // Moved by code: the body follows, and its velocity is the move over the step.
  platformObject->transform()->SetPosition(Vec3(0.1f, 1.0f, 0.0f));
  world.Frames(1, kStep);
  EXPECT_NEAR(rb->velocity().x, 0.1f / kStep, 1e-3f);
  RaycastHit hit;
  // The box reaches 0.5 m to each side, so after the move it covers x up to 0.6. At its old place
  // it ended at 0.5 and this ray would miss it.
  ASSERT_TRUE(Physics::Raycast(Vec3(0.55f, 5.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 10.0f, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.rigidbody, rb);
}

TEST(Kinematic, CarriesABoxRestingOnItAndTurningDynamicLetsItFall) {
  testsupport::TestWorld world;
  GameObject* lift = MakeStaticBox(world.scene(), "Lift", Vec3(0.0f, 1.0f, 0.0f), Vec3(4.0f, 0.5f, 4.0f), 0);
  auto* liftBody = lift->AddComponent<Rigidbody>();
  liftBody->SetKinematic(true);
  GameObject* box = MakeBody(world.scene(), "Box", Vec3(0.0f, 1.75f, 0.0f), 0);
  world.Seconds(1.0f);
  const float resting = box->transform()->position().y;
  EXPECT_NEAR(resting, 1.75f, 0.02f);
  // Moving 0.02 m in each 0.02 s step makes the lift rise at 1 m/s and ends it at y = 2.
  for (int i = 1; i <= 50; ++i) {
    lift->transform()->SetPosition(Vec3(0.0f, 1.0f + 0.02f * static_cast<float>(i), 0.0f));
    world.Frames(1, kStep);
  }
  EXPECT_NEAR(box->transform()->position().y, resting + 1.0f, 0.05f);
  // Ten steps from rest drop the lift about 0.22 m, from 2 to about 1.78. Had it kept the upward 1
  // m/s it would still be near 1.98 and miss the 1.9 limit.
  liftBody->SetKinematic(false);
  world.Frames(10, kStep);
  EXPECT_LT(lift->transform()->position().y, 1.9f);
  EXPECT_LT(liftBody->velocity().y, -0.5f);
}

TEST(Bodies, ChangingTheMassChangesThePush) {
  testsupport::TestWorld world;
  GameObject* o = MakeBody(world.scene(), "Box", Vec3(0.0f, 10.0f, 0.0f), 0, 1.0f);
  auto* rb = o->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  // The push must use the new mass: 8 / 4 = 2 m/s, not the 8 m/s of the first 1 kg.
  rb->SetMass(4.0f);
  rb->AddForce(Vec3(8.0f, 0.0f, 0.0f), ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
  EXPECT_FLOAT_EQ(rb->mass(), 4.0f);
}

TEST(Bodies, VelocitySetBeforeTheBodyIsEnabledIsKept) {
  testsupport::TestWorld world;
  GameObject* o = world.scene().CreateGameObject("Late");
  // Made inactive before the components are added, so the velocity is set on a body not yet
  // enabled. Five steps at 2 m/s cover 0.2 m only if it moves from the first step on.
  o->SetActive(false);
  o->transform()->SetPosition(Vec3(0.0f, 10.0f, 0.0f));
  o->AddComponent<SphereCollider>();
  auto* rb = o->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity(Vec3(0.0f, 0.0f, 2.0f));
  EXPECT_EQ(rb->velocity(), Vec3(0.0f, 0.0f, 2.0f));
  o->SetActive(true);
  world.Frames(5, kStep);
  EXPECT_NEAR(o->transform()->position().z, 5.0f * kStep * 2.0f, 1e-4f);
}

}  // namespace
