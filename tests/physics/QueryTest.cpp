// Overlap and ray queries: exactly the masked colliders, in creation order, the nearest hit,
// and both seeing transforms moved by code in the same frame.
#include <gtest/gtest.h>

#include <limits>

#include "physics/PhysicsFixtures.h"
#include "platform/physics/Physics.h"
#include "support/TestWorld.h"

using namespace platform;
using namespace physicstest;

namespace {

const Quat kNoRotation = Identity();

// Six small boxes in a row along x, created out of spatial order, on alternating layers.
class Row : public ::testing::Test {
 protected:
  void SetUp() override {
    const float xs[] = {4.0f, 0.0f, 2.0f, 5.0f, 1.0f, 3.0f};
    for (int i = 0; i < 6; ++i) {
      const int layer = Layer(i % 2 == 0 ? "Enemy" : "DestroyableObject");
      GameObject* o = MakeStaticBox(world.scene(), "B" + std::to_string(i), Vec3(xs[i], 0.0f, 0.0f), Vec3(0.5f), layer);
      boxes.push_back(o->GetComponent<Collider>());
    }
    world.Frames(1);
  }
  testsupport::TestWorld world;
  std::vector<Collider*> boxes;  // in creation order
};

TEST_F(Row, OverlapBoxFindsExactlyTheMaskedCollidersInCreationOrder) {
  struct Case {
    float from, to;  // x range of the query box
    unsigned mask;
    std::vector<int> expected;  // indices into boxes
  };
  const unsigned enemy = LayerMask::GetMask({"Enemy"});
  const unsigned crate = LayerMask::GetMask({"DestroyableObject"});
  const Case cases[] = {
      {-1.0f, 6.0f, Physics::kAllLayers, {0, 1, 2, 3, 4, 5}},
      {-1.0f, 6.0f, enemy, {0, 2, 4}},
      {-1.0f, 6.0f, crate, {1, 3, 5}},
      {0.5f, 3.5f, Physics::kAllLayers, {2, 4, 5}},  // x = 1, 2, 3; the boxes reach 0.25 each way
      {1.8f, 2.2f, enemy, {2}},
      {1.8f, 2.2f, crate, {}},
      {5.5f, 8.0f, Physics::kAllLayers, {}},  // a gap beside the last box
      {-1.0f, 6.0f, LayerMask::GetMask({"Player"}), {}},
  };
  for (const Case& c : cases) {
    const Vec3 center((c.from + c.to) * 0.5f, 0.0f, 0.0f);
    const Vec3 half((c.to - c.from) * 0.5f, 1.0f, 1.0f);
    std::vector<Collider*> expected;
    for (int i : c.expected) expected.push_back(boxes[static_cast<size_t>(i)]);
    EXPECT_EQ(Physics::OverlapBox(center, half, kNoRotation, c.mask), expected) << c.from << ".." << c.to;
  }
}

TEST_F(Row, ARotatedBoxOnlyFindsWhatItCovers) {
  // A thin box along z turned 90 degrees lies along x and covers the whole row.
  const Quat turned = glm::angleAxis(glm::radians(90.0f), Vec3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(Physics::OverlapBox(Vec3(2.5f, 0.0f, 0.0f), Vec3(0.1f, 0.1f, 3.0f), turned).size(), 6u);
  EXPECT_TRUE(Physics::OverlapBox(Vec3(2.5f, 0.0f, 0.0f), Vec3(0.1f, 0.1f, 3.0f), kNoRotation).empty());
}

TEST(Queries, OverlapOrderIsTheSameInEveryRun) {
  std::vector<std::vector<std::string>> runs;
  for (int run = 0; run < 2; ++run) {
    testsupport::TestWorld world;
    MakeGround(world.scene());
    for (int i = 0; i < 8; ++i) {
      const Vec3 at(0.3f * static_cast<float>(i % 3), 0.5f + 1.1f * static_cast<float>(i), 0.0f);
      MakeBody(world.scene(), "Crate" + std::to_string(i), at, Layer("DestroyableObject"));
    }
    world.Seconds(1.0f);  // a falling, shoving heap
    std::vector<std::string> names;
    for (Collider* c : Physics::OverlapBox(Vec3(0.0f, 3.0f, 0.0f), Vec3(5.0f, 10.0f, 5.0f), kNoRotation)) {
      names.push_back(c->gameObject()->name);
    }
    runs.push_back(names);
  }
  EXPECT_EQ(runs[0].size(), 9u);  // the ground and every crate
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_EQ(runs[0].front(), "Ground");
}

TEST(Queries, OverlapIncludesTriggersAndChildCollidersOfBodies) {
  testsupport::TestWorld world;
  GameObject* zone = MakeStaticBox(world.scene(), "Zone", Vec3(0.0f), Vec3(1.0f), 0);
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  GameObject* body = MakeBody(world.scene(), "Body", Vec3(10.0f, 0.0f, 0.0f), 0);
  body->GetComponent<Rigidbody>()->SetUseGravity(false);
  GameObject* arm = world.scene().CreateGameObject("Arm", body->transform());
  arm->transform()->SetLocalPosition(Vec3(-2.0f, 0.0f, 0.0f));
  auto* armBox = arm->AddComponent<BoxCollider>();
  world.Frames(2);
  EXPECT_EQ(Physics::OverlapBox(Vec3(0.0f), Vec3(0.5f), kNoRotation),
            std::vector<Collider*>{zone->GetComponent<Collider>()});
  // Only the arm reaches x = 8, not the body's own box at 10.
  EXPECT_EQ(Physics::OverlapBox(Vec3(8.0f, 0.0f, 0.0f), Vec3(0.3f), kNoRotation), std::vector<Collider*>{armBox});
}

TEST(Queries, BothQueriesSeeATransformMovedInThisFrame) {
  testsupport::TestWorld world;
  GameObject* wall = MakeStaticBox(world.scene(), "Wall", Vec3(0.0f), Vec3(1.0f), Layer("Environment"));
  GameObject* body = MakeBody(world.scene(), "Body", Vec3(0.0f, 10.0f, 0.0f), Layer("Enemy"));
  body->GetComponent<Rigidbody>()->SetUseGravity(false);
  world.Frames(3);
  const unsigned env = LayerMask::GetMask({"Environment"});
  const unsigned enemy = LayerMask::GetMask({"Enemy"});
  ASSERT_TRUE(Physics::Raycast(Vec3(0.0f, 5.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 10.0f, env));

  // Both moved by code, no step in between.
  wall->transform()->SetPosition(Vec3(20.0f, 0.0f, 0.0f));
  body->transform()->SetPosition(Vec3(-20.0f, 0.0f, 0.0f));
  EXPECT_FALSE(Physics::Raycast(Vec3(0.0f, 5.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 10.0f, env));
  EXPECT_TRUE(Physics::Raycast(Vec3(20.0f, 5.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 10.0f, env));
  EXPECT_TRUE(Physics::OverlapBox(Vec3(0.0f, 10.0f, 0.0f), Vec3(1.0f), kNoRotation, enemy).empty());
  EXPECT_EQ(Physics::OverlapBox(Vec3(-20.0f, 0.0f, 0.0f), Vec3(1.0f), kNoRotation, enemy).size(), 1u);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(-20.0f, 5.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 10.0f, enemy, hit));
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
}

TEST(Queries, AMovingBodyIsFoundWhereTheLastStepLeftIt) {
  testsupport::TestWorld world;
  GameObject* box = MakeBody(world.scene(), "Box", Vec3(0.0f, 5.0f, 0.0f), Layer("Item"));
  auto* rb = box->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity(Vec3(10.0f, 0.0f, 0.0f));
  world.Frames(30, 0.02f);
  // Just inside the leading face of the box as its transform has it after the last step.
  const float x = box->transform()->position().x + 0.45f;
  ASSERT_GT(x, 5.0f);
  const unsigned item = LayerMask::GetMask({"Item"});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(x, 10.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 20.0f, item, hit));
  EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
  EXPECT_EQ(Physics::OverlapBox(Vec3(x, 5.0f, 0.0f), Vec3(0.02f), kNoRotation, item).size(), 1u);
}

TEST(Queries, ABodyKnockedAsideInTheLastStepIsFoundWhereItWent) {
  testsupport::TestWorld world;
  GameObject* hit = MakeBody(world.scene(), "Hit", Vec3(0.0f, 5.0f, 0.0f), Layer("Enemy"));
  GameObject* hitter = MakeBody(world.scene(), "Hitter", Vec3(-1.0f, 5.0f, 0.0f), Layer("Player"));
  hit->GetComponent<Rigidbody>()->SetUseGravity(false);
  hitter->GetComponent<Rigidbody>()->SetUseGravity(false);
  world.Frames(2, 0.02f);
  hitter->GetComponent<Rigidbody>()->SetVelocity(Vec3(10.0f, 0.0f, 0.0f));
  world.Frames(1, 0.02f);
  // The solver moved the resting box: Bullet's box for it is still where it rested.
  const float x = hit->transform()->position().x + 0.48f;
  ASSERT_GT(x, 0.55f);
  const unsigned enemy = LayerMask::GetMask({"Enemy"});
  EXPECT_TRUE(Physics::Raycast(Vec3(x, 10.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 20.0f, enemy));
  EXPECT_EQ(Physics::OverlapBox(Vec3(x, 5.0f, 0.0f), Vec3(0.01f), kNoRotation, enemy).size(), 1u);
}

TEST(Queries, ScaleTurnAndCentreShapeTheCollider) {
  testsupport::TestWorld world;
  // A 2 x 1 x 1 box centred 1 along its x, on an object stretched 3 times along y and
  // turned 90 degrees about z: in the world it is 3 wide, 2 tall, 1 deep, centred 1 up.
  GameObject* o = world.scene().CreateGameObject("Stretched");
  o->transform()->SetPosition(Vec3(0.0f, 5.0f, 0.0f));
  o->transform()->SetLocalScale(Vec3(1.0f, 3.0f, 1.0f));
  o->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0.0f, 0.0f, 1.0f)));
  auto* box = o->AddComponent<BoxCollider>();
  box->size = Vec3(2.0f, 1.0f, 1.0f);
  box->center = Vec3(1.0f, 0.0f, 0.0f);
  const Bounds b = box->bounds();
  EXPECT_NEAR(b.center.x, 0.0f, 1e-4f);
  EXPECT_NEAR(b.center.y, 6.0f, 1e-4f);
  EXPECT_NEAR(b.extents.x, 1.5f, 1e-4f);
  EXPECT_NEAR(b.extents.y, 1.0f, 1e-4f);
  EXPECT_NEAR(b.extents.z, 0.5f, 1e-4f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(1.4f, 20.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 30.0f, Physics::kAllLayers, hit));
  EXPECT_NEAR(hit.point.y, 7.0f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast(Vec3(1.6f, 20.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 30.0f));
}

TEST(Queries, CapsuleHeightIncludesTheCapsAndFollowsItsDirection) {
  struct Case {
    int direction;
    float rayX;      // a ray straight down at this x
    float expected;  // height of the hit; below zero: a miss
  };
  // Radius 0.5, height 3 at the origin.
  const Case cases[] = {
      {0, 0.0f, 0.5f},   // lying along x: the straight part
      {0, 1.4f, 0.3f},   // on the cap around x = 1: sqrt(0.25 - 0.16)
      {0, 1.6f, -1.0f},  // past the cap's end at 1.5
      {1, 0.0f, 1.5f},   // standing: the top cap
      {1, 0.6f, -1.0f},  // beside it
      {2, 0.4f, 0.3f},   // lying along z: across its round side
  };
  for (const Case& c : cases) {
    testsupport::TestWorld world;
    auto* capsule = world.scene().CreateGameObject("Capsule")->AddComponent<CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 3.0f;
    capsule->direction = c.direction;
    RaycastHit hit;
    const bool found =
        Physics::Raycast(Vec3(c.rayX, 10.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 20.0f, Physics::kAllLayers, hit);
    ASSERT_EQ(found, c.expected >= 0.0f) << c.direction << " at " << c.rayX;
    if (found) {
      EXPECT_NEAR(hit.point.y, c.expected, 2e-3f) << c.direction << " at " << c.rayX;
    }
  }
}

// Three plates stacked under a ray from above: y = 3 (Effect), y = 2 (Enemy), y = 0 (Environment).
class Plates : public ::testing::Test {
 protected:
  void SetUp() override {
    effect = MakeStaticBox(world.scene(), "Effect", Vec3(0.0f, 3.0f, 0.0f), Vec3(2.0f, 0.2f, 2.0f), Layer("Effect"));
    enemy = MakeBody(world.scene(), "Enemy", Vec3(0.0f, 2.0f, 0.0f), Layer("Enemy"));
    enemy->GetComponent<Rigidbody>()->SetKinematic(true);
    floor = MakeStaticBox(world.scene(), "Floor", Vec3(0.0f, 0.0f, 0.0f), Vec3(2.0f, 0.2f, 2.0f), Layer("Environment"));
    world.Frames(1);
  }
  testsupport::TestWorld world;
  GameObject* effect = nullptr;
  GameObject* enemy = nullptr;
  GameObject* floor = nullptr;
};

TEST_F(Plates, RaycastReturnsTheNearestHitOfTheMaskedLayers) {
  struct Case {
    unsigned mask;
    const char* expected;  // null: no hit
    float surface;
  };
  const Case cases[] = {
      {Physics::kAllLayers, "Effect", 3.1f},
      {LayerMask::GetMask({"Enemy", "Environment"}), "Enemy", 2.5f},
      {LayerMask::GetMask({"Environment"}), "Floor", 0.1f},
      {LayerMask::GetMask({"Player"}), nullptr, 0.0f},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = Physics::Raycast(Vec3(0.2f, 10.0f, -0.1f), Vec3(0.0f, -2.0f, 0.0f), 20.0f, c.mask, hit);
    ASSERT_EQ(found, c.expected != nullptr) << c.mask;
    EXPECT_EQ(Physics::Raycast(Vec3(0.2f, 10.0f, -0.1f), Vec3(0.0f, -1.0f, 0.0f), 20.0f, c.mask), found);
    if (!found) continue;
    EXPECT_EQ(hit.collider->gameObject()->name, c.expected);
    EXPECT_NEAR(hit.point.x, 0.2f, 1e-4f);
    EXPECT_NEAR(hit.point.y, c.surface, 1e-3f);
    EXPECT_NEAR(hit.point.z, -0.1f, 1e-4f);
    EXPECT_NEAR(hit.distance, 10.0f - c.surface, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit.rigidbody, hit.collider->attachedRigidbody());
  }
}

TEST_F(Plates, RaycastStopsAtItsLengthAndNamesTheBody) {
  const unsigned enemyMask = LayerMask::GetMask({"Enemy"});
  EXPECT_FALSE(Physics::Raycast(Vec3(0.0f, 10.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 7.0f, enemyMask));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0.0f, 10.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 7.6f, enemyMask, hit));
  EXPECT_EQ(hit.rigidbody, enemy->GetComponent<Rigidbody>());
  // A ray starting inside a collider does not see it.
  ASSERT_TRUE(Physics::Raycast(Vec3(0.0f, 2.2f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 10.0f, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.collider->gameObject(), floor);
  // The default length reaches far, and a sideways ray misses everything.
  EXPECT_TRUE(Physics::Raycast(Vec3(0.0f, 500.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f)));
  ASSERT_TRUE(Physics::Raycast(Vec3(0.0f, 500.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f),
                               std::numeric_limits<float>::infinity(), Physics::kAllLayers, hit));
  EXPECT_NEAR(hit.distance, 500.0f - 3.1f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast(Vec3(0.0f, 10.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f)));
}

}  // namespace
