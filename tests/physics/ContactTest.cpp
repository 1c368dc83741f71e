// Contact begin and end calls: one of each per touching pair, to both objects, none across
// layers the matrix separates, and end calls when a side goes away.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>

#include "physics/PhysicsFixtures.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"

using namespace platform;
using namespace physicstest;

namespace {

// A box dropped from 2 m onto the ground, both sides logging their contact calls.
class DropFixture : public ::testing::Test {
 protected:
  void Build(int boxLayer, int groundLayer) {
    ground = MakeStaticBox(world.scene(), "Ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(40.0f, 1.0f, 40.0f), groundLayer);
    ground->AddComponent<ContactLog>(&groundCalls);
    box = MakeBody(world.scene(), "Box", Vec3(0.0f, 2.5f, 0.0f), boxLayer);
    box->AddComponent<ContactLog>(&boxCalls);
  }
  void Build() { Build(Layer("Player"), Layer("Environment")); }

  std::vector<ContactCall> groundCalls;  // outlive the world, whose teardown still runs hooks
  std::vector<ContactCall> boxCalls;
  testsupport::TestWorld world;
  GameObject* ground = nullptr;
  GameObject* box = nullptr;
};

TEST_F(DropFixture, LandingIsOneBeginToBothObjectsWithTheOtherSide) {
  Build();
  world.Seconds(2.0f);
  ASSERT_EQ(Count(boxCalls, true), 1);
  ASSERT_EQ(Count(groundCalls, true), 1);
  EXPECT_EQ(Count(boxCalls, false), 0);
  EXPECT_EQ(boxCalls[0].other, ground);
  EXPECT_EQ(boxCalls[0].collider, ground->GetComponent<Collider>());
  EXPECT_EQ(boxCalls[0].layer, Layer("Environment"));
  EXPECT_EQ(groundCalls[0].other, box);
  EXPECT_EQ(groundCalls[0].collider, box->GetComponent<Collider>());
  EXPECT_EQ(groundCalls[0].layer, Layer("Player"));
  // It rests on the floor rather than sinking or bouncing away.
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
}

TEST(Contacts, RelativeVelocityIsTheImpactSpeed) {
  // Some heights bring the ball within Bullet's look-ahead just before it lands, so that the
  // solver stops it a step before the touch is seen; the call must still carry the impact.
  for (float height : {0.8f, 1.3f, 1.96f, 2.5f}) {
    std::vector<ContactCall> groundCalls, ballCalls;
    testsupport::TestWorld world;
    MakeGround(world.scene())->AddComponent<ContactLog>(&groundCalls);
    GameObject* ball = MakeBody<SphereCollider>(world.scene(), "Ball", Vec3(0.0f, 0.5f + height, 0.0f), Layer("Item"));
    ball->AddComponent<ContactLog>(&ballCalls);
    world.Seconds(1.5f);
    ASSERT_EQ(Count(groundCalls, true), 1) << height;
    const float impact = std::sqrt(2.0f * 9.81f * height);
    // Seen from the ground the ball comes down; seen from the ball the ground comes up.
    EXPECT_NEAR(groundCalls[0].relativeVelocity.y, -impact, 0.1f * impact) << height;
    EXPECT_NEAR(ballCalls[0].relativeVelocity.y, impact, 0.1f * impact) << height;
    EXPECT_NEAR(groundCalls[0].relativeVelocity.x, 0.0f, 1e-4f) << height;
  }
}

TEST_F(DropFixture, LiftingTheBoxByCodeEndsTheContactOnce) {
  Build();
  world.Seconds(2.0f);
  box->transform()->SetPosition(Vec3(0.0f, 5.0f, 0.0f));
  box->GetComponent<Rigidbody>()->SetUseGravity(false);
  world.Seconds(0.5f);
  EXPECT_EQ(Count(boxCalls, false, ground), 1);
  EXPECT_EQ(Count(groundCalls, false, box), 1);
  EXPECT_EQ(Count(boxCalls, true), 1);
}

struct MatrixCase {
  const char* boxLayer;
  const char* groundLayer;
  bool touches;
};

void PrintTo(const MatrixCase& c, std::ostream* os) { *os << c.boxLayer << " on " << c.groundLayer; }

class LayerMatrix : public DropFixture, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(LayerMatrix, PairsTheMatrixSeparatesNeverTouch) {
  Build(Layer(GetParam().boxLayer), Layer(GetParam().groundLayer));
  world.Seconds(1.5f);
  const int expected = GetParam().touches ? 1 : 0;
  EXPECT_EQ(Count(boxCalls, true), expected);
  EXPECT_EQ(Count(groundCalls, true), expected);
  // Separated layers do not push either: the box falls through the floor.
  if (GetParam().touches) {
    EXPECT_GT(box->transform()->position().y, 0.4f);
  } else {
    EXPECT_LT(box->transform()->position().y, -2.0f);
  }
}

// assets/physics.json ignores Effect against Environment, Default and Effect, UI against Default,
// and weapons against fighters (a held weapon must not shove its holder; fighters walk over
// lying ones).
INSTANTIATE_TEST_SUITE_P(
    AssetsMatrix, LayerMatrix,
    ::testing::Values(MatrixCase{"Player", "Environment", true}, MatrixCase{"Effect", "Environment", false},
                      MatrixCase{"Environment", "Effect", false}, MatrixCase{"UI", "Default", false},
                      MatrixCase{"UI", "Environment", true}, MatrixCase{"Item", "Environment", true},
                      MatrixCase{"Item", "Player", false}, MatrixCase{"Enemy", "Item", false}),
    [](const auto& info) {
      return testsupport::Identifier(std::string(info.param.boxLayer) + " on " + info.param.groundLayer);
    });

TEST_F(DropFixture, IgnoringTheLayersAtRunTimeEndsTheContactAndDropsTheBox) {
  Build();
  world.Seconds(1.5f);
  ASSERT_EQ(Count(boxCalls, true), 1);
  Physics::IgnoreLayerCollision(Layer("Player"), Layer("Environment"));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layer("Environment"), Layer("Player")));
  world.Seconds(1.0f);
  EXPECT_EQ(Count(boxCalls, false, ground), 1);
  EXPECT_EQ(Count(groundCalls, false, box), 1);
  EXPECT_LT(box->transform()->position().y, -1.0f);
}

struct RemovalCase {
  const char* name;
  std::function<void(GameObject* box)> remove;
  bool boxStillTold;  // the box's own behaviours stay enabled
};

void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class Removal : public DropFixture, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(Removal, GoingAwaySendsTheEndCallsOfItsPairs) {
  Build();
  world.Seconds(1.5f);
  ASSERT_EQ(Count(groundCalls, true), 1);
  GetParam().remove(box);
  world.Frames(3);
  EXPECT_EQ(Count(groundCalls, false, box), 1);
  EXPECT_EQ(Count(boxCalls, false), GetParam().boxStillTold ? 1 : 0);
  // Nothing begins again while it is gone.
  EXPECT_EQ(Count(groundCalls, true), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Removal,
    ::testing::Values(
        RemovalCase{"DisableCollider", [](GameObject* b) { b->GetComponent<Collider>()->SetEnabled(false); }, true},
        RemovalCase{"Deactivate", [](GameObject* b) { b->SetActive(false); }, false},
        RemovalCase{"Destroy", [](GameObject* b) { b->scene()->Destroy(b); }, false},
        RemovalCase{"DisableRigidbody", [](GameObject* b) { b->GetComponent<Rigidbody>()->SetEnabled(false); }, true},
        RemovalCase{"DestroyCollider", [](GameObject* b) { b->scene()->Destroy(b->GetComponent<Collider>()); }, true}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

TEST_F(DropFixture, ReactivatingBeginsTheContactAgain) {
  Build();
  world.Seconds(1.5f);
  box->SetActive(false);
  world.Frames(3);
  box->SetActive(true);
  world.Seconds(0.5f);
  EXPECT_EQ(Count(groundCalls, true, box), 2);
  EXPECT_EQ(Count(groundCalls, false, box), 1);
}

TEST(Contacts, ASceneGoingAwayTellsNobody) {
  std::vector<ContactCall> groundCalls, boxCalls;
  {
    testsupport::TestWorld world;
    MakeGround(world.scene())->AddComponent<ContactLog>(&groundCalls);
    MakeBody(world.scene(), "Box", Vec3(0.0f, 0.5f, 0.0f), Layer("Player"))->AddComponent<ContactLog>(&boxCalls);
    world.Seconds(0.5f);
    ASSERT_EQ(Count(groundCalls, true), 1);
  }
  EXPECT_EQ(Count(groundCalls, false), 0);
  EXPECT_EQ(Count(boxCalls, false), 0);
}

TEST(Contacts, ATriggerReportsButDoesNotStopTheBody) {
  std::vector<ContactCall> zoneCalls;
  testsupport::TestWorld world;
  MakeGround(world.scene());
  GameObject* zone = MakeStaticBox(world.scene(), "Zone", Vec3(0.0f, 4.0f, 0.0f), Vec3(4.0f, 1.0f, 4.0f), 0);
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  zone->AddComponent<ContactLog>(&zoneCalls);
  GameObject* ball = MakeBody<SphereCollider>(world.scene(), "Ball", Vec3(0.0f, 6.0f, 0.0f), Layer("Item"));
  world.Seconds(2.0f);
  EXPECT_EQ(Count(zoneCalls, true, ball), 1);
  EXPECT_EQ(Count(zoneCalls, false, ball), 1);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
}

TEST(Contacts, ATriggerOnABodyFollowsItAndReportsToTheBody) {
  std::vector<ContactCall> calls;
  testsupport::TestWorld world;
  GameObject* ground = MakeGround(world.scene());
  GameObject* body = MakeBody(world.scene(), "Body", Vec3(0.0f, 3.0f, 0.0f), Layer("Player"));
  body->AddComponent<ContactLog>(&calls);
  // A sensor hanging 1.2 m below the box, on a child object.
  GameObject* sensor = world.scene().CreateGameObject("Sensor", body->transform());
  sensor->transform()->SetLocalPosition(Vec3(0.0f, -1.2f, 0.0f));
  auto* feet = sensor->AddComponent<SphereCollider>();
  feet->radius = 0.3f;
  feet->isTrigger = true;
  world.Seconds(2.0f);
  // The sensor reaches the floor first and does not hold the box up.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_TRUE(calls[0].enter);
  EXPECT_EQ(calls[0].other, ground);
  EXPECT_EQ(Count(calls, true, ground), 2);  // sensor, then the box itself
  EXPECT_EQ(Count(calls, false), 0);
  EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.02f);
  EXPECT_EQ(feet->attachedRigidbody(), body->GetComponent<Rigidbody>());
}

TEST(Contacts, AChildColliderIsPartOfTheBodyAndNamedInTheCall) {
  std::vector<ContactCall> groundCalls;
  testsupport::TestWorld world;
  GameObject* ground = MakeGround(world.scene());
  ground->AddComponent<ContactLog>(&groundCalls);
  GameObject* body = MakeBody(world.scene(), "Body", Vec3(0.0f, 3.0f, 0.0f), Layer("Player"));
  body->GetComponent<Rigidbody>()->SetConstraints(FreezeRotation);  // stands like a fighter
  GameObject* leg = world.scene().CreateGameObject("Leg", body->transform());
  leg->transform()->SetLocalPosition(Vec3(0.0f, -1.0f, 0.0f));
  auto* legBox = leg->AddComponent<BoxCollider>();
  legBox->size = Vec3(0.4f, 1.0f, 0.4f);
  world.Seconds(2.5f);
  // The leg stands on the floor and holds the box above it: one rigid shape.
  ASSERT_EQ(Count(groundCalls, true), 1);
  EXPECT_EQ(groundCalls[0].collider, legBox);
  EXPECT_EQ(groundCalls[0].other, body);
  EXPECT_NEAR(body->transform()->position().y, 1.5f, 0.05f);
  EXPECT_EQ(legBox->attachedRigidbody(), body->GetComponent<Rigidbody>());
}

TEST(Contacts, AColliderGivenABodyParentJoinsItsShapeAndLeavesItWhenUnparented) {
  testsupport::TestWorld world;
  MakeGround(world.scene());
  GameObject* body = MakeBody(world.scene(), "Body", Vec3(0.0f, 4.0f, 0.0f), Layer("Player"));
  body->GetComponent<Rigidbody>()->SetConstraints(FreezeRotation);
  GameObject* stilt = MakeStaticBox(world.scene(), "Stilt", Vec3(10.0f, 0.5f, 0.0f), Vec3(0.5f, 1.0f, 0.5f), 0);
  world.Frames(2);
  stilt->transform()->SetParent(body->transform(), false);
  stilt->transform()->SetLocalPosition(Vec3(0.0f, -1.0f, 0.0f));
  world.Seconds(2.0f);
  // The body now stands on the stilt, and nothing is left where the stilt stood.
  EXPECT_NEAR(body->transform()->position().y, 1.5f, 0.03f);
  EXPECT_TRUE(Physics::OverlapBox(Vec3(10.0f, 0.5f, 0.0f), Vec3(0.3f), Identity()).empty());
  EXPECT_EQ(stilt->GetComponent<Collider>()->attachedRigidbody(), body->GetComponent<Rigidbody>());
  stilt->transform()->SetParent(nullptr, true);
  world.Seconds(1.5f);
  EXPECT_NEAR(body->transform()->position().y, 1.5f, 0.03f);  // now resting on the static stilt
  EXPECT_EQ(stilt->GetComponent<Collider>()->attachedRigidbody(), nullptr);
  body->transform()->Translate(Vec3(3.0f, 0.0f, 0.0f));
  world.Seconds(1.5f);
  EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.03f);
}

TEST(Contacts, TwoBodiesStackedEachTellBoth) {
  std::vector<ContactCall> lowCalls, highCalls;
  testsupport::TestWorld world;
  MakeGround(world.scene());
  GameObject* low = MakeBody(world.scene(), "Low", Vec3(0.0f, 0.5f, 0.0f), Layer("Enemy"));
  GameObject* high = MakeBody(world.scene(), "High", Vec3(0.0f, 2.0f, 0.0f), Layer("Enemy"));
  low->AddComponent<ContactLog>(&lowCalls);
  high->AddComponent<ContactLog>(&highCalls);
  world.Seconds(2.0f);
  EXPECT_EQ(Count(highCalls, true, low), 1);
  EXPECT_EQ(Count(lowCalls, true, high), 1);
  EXPECT_EQ(Count(highCalls, true), 1);
  EXPECT_EQ(world.scene().System<PhysicsWorld>().contactCount(), 2u);
}

TEST(Contacts, ACrowdOfHundredsEachRestsAndTellsItsLanding) {
  // Far more touching pairs than a street fight has, each needing its own contact store.
  constexpr int kSide = 24;
  std::vector<ContactCall> groundCalls;
  testsupport::TestWorld world;
  MakeGround(world.scene())->AddComponent<ContactLog>(&groundCalls);
  std::vector<GameObject*> crowd;
  for (int x = 0; x < kSide; ++x) {
    for (int z = 0; z < kSide; ++z) {
      const Vec3 at(-17.25f + 1.5f * static_cast<float>(x), 0.7f, -17.25f + 1.5f * static_cast<float>(z));
      crowd.push_back(MakeBody(world.scene(), "Box", at, Layer("Enemy")));
    }
  }
  world.Seconds(1.0f);
  EXPECT_EQ(Count(groundCalls, true), kSide * kSide);
  EXPECT_EQ(world.scene().System<PhysicsWorld>().contactCount(), static_cast<size_t>(kSide * kSide));
  int resting = 0;
  for (const GameObject* box : crowd) resting += std::fabs(box->transform()->position().y - 0.5f) < 0.02f ? 1 : 0;
  EXPECT_EQ(resting, kSide * kSide);
}

}  // namespace
