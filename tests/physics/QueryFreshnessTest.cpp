// A query right after another one, with no physics step between them, still sees whatever
// code changed in between: the world is only brought up to date where something changed,
// and each kind of change must be noticed on its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "physics/PhysicsFixtures.h"
#include "platform/physics/Physics.h"
#include "support/TestWorld.h"

using namespace platform;
using namespace physicstest;

namespace {

// A 2 x 2 x 2 wall at the origin, inside a "Street" object at the origin, and an empty
// "Yard" object at x = 20.
struct Street {
  GameObject* street = nullptr;
  GameObject* wall = nullptr;
  GameObject* yard = nullptr;
};

struct Change {
  std::string name;
  std::function<void(Scene&, Street&)> apply;
  float probeX;  // where a ray straight down is cast afterwards
  bool hits;     // whether it finds something on the "Environment" layer
};

class QueryAfterQuery : public ::testing::TestWithParam<Change> {};

TEST_P(QueryAfterQuery, SeesTheChange) {
  testsupport::TestWorld world;
  Street s;
  s.street = world.scene().CreateGameObject("Street");
  s.wall = MakeStaticBox(world.scene(), "Wall", Vec3(0.0f), Vec3(2.0f), Layer("Environment"));
  s.wall->transform()->SetParent(s.street->transform());
  s.yard = world.scene().CreateGameObject("Yard");
  s.yard->transform()->SetPosition(Vec3(20.0f, 0.0f, 0.0f));
  world.Frames(2);
  const unsigned env = LayerMask::GetMask({"Environment"});
  const Vec3 down(0.0f, -1.0f, 0.0f);
  // The first query brings everything up to date; the second must not trust it blindly.
  ASSERT_TRUE(Physics::Raycast(Vec3(0.0f, 5.0f, 0.0f), down, 10.0f, env));
  ASSERT_TRUE(Physics::Raycast(Vec3(0.8f, 5.0f, 0.0f), down, 10.0f, env));

  GetParam().apply(world.scene(), s);
  EXPECT_EQ(Physics::Raycast(Vec3(GetParam().probeX, 5.0f, 0.0f), down, 10.0f, env), GetParam().hits);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, QueryAfterQuery,
    ::testing::Values(
        Change{"NothingChanged", [](Scene&, Street&) {}, 0.8f, true},
        Change{"WallMoved", [](Scene&, Street& s) { s.wall->transform()->SetPosition(Vec3(20.0f, 0.0f, 0.0f)); }, 20.0f,
               true},
        Change{"WallMovedAway", [](Scene&, Street& s) { s.wall->transform()->SetPosition(Vec3(20.0f, 0.0f, 0.0f)); },
               0.0f, false},
        Change{"ParentMoved", [](Scene&, Street& s) { s.street->transform()->SetPosition(Vec3(0.0f, 0.0f, 20.0f)); },
               0.0f, false},
        Change{"WallGivenAnotherParent",
               [](Scene&, Street& s) { s.wall->transform()->SetParent(s.yard->transform(), false); }, 20.0f, true},
        Change{"LayerChanged", [](Scene&, Street& s) { s.wall->layer = Layer("Enemy"); }, 0.0f, false},
        Change{"WallShrunk", [](Scene&, Street& s) { s.wall->GetComponent<BoxCollider>()->size = Vec3(0.2f); }, 0.8f,
               false},
        Change{"WallCentreMoved",
               [](Scene&, Street& s) { s.wall->GetComponent<BoxCollider>()->center = Vec3(3.0f, 0.0f, 0.0f); }, 3.5f,
               true},
        Change{"ColliderDisabled", [](Scene&, Street& s) { s.wall->GetComponent<BoxCollider>()->SetEnabled(false); },
               0.0f, false},
        Change{"NewWallBuilt",
               [](Scene& scene, Street&) {
                 MakeStaticBox(scene, "Other", Vec3(30.0f, 0.0f, 0.0f), Vec3(1.0f), Layer("Environment"));
               },
               30.0f, true}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

}  // namespace

namespace {

// The ground and a kinematic enemy standing over it, two frames on.
GameObject* KinematicEnemyOnGround(testsupport::TestWorld& world) {
  MakeGround(world.scene());
  GameObject* enemy = MakeBody(world.scene(), "Enemy", Vec3(0.0f, 1.0f, 0.0f), Layer("Enemy"));
  enemy->GetComponent<Rigidbody>()->SetKinematic(true);
  world.Frames(2);
  return enemy;
}

// A query on other layers may leave a body that code moved where Bullet had it; the next
// query that can see the body, and the next step, must still find it where code put it.
TEST(QueryOnOtherLayers, LeavesAMovedBodyForTheQueryThatSeesIt) {
  testsupport::TestWorld world;
  GameObject* enemy = KinematicEnemyOnGround(world);
  const unsigned env = LayerMask::GetMask({"Environment"});
  const unsigned enemies = LayerMask::GetMask({"Enemy"});
  const Vec3 down(0.0f, -1.0f, 0.0f);
  ASSERT_TRUE(Physics::Raycast(Vec3(0.0f, 5.0f, 0.0f), down, 10.0f, enemies));

  enemy->transform()->SetPosition(Vec3(6.0f, 1.0f, 0.0f));
  // The ground probe in between does not look at enemies.
  EXPECT_TRUE(Physics::Raycast(Vec3(6.0f, 5.0f, 0.0f), down, 10.0f, env));
  EXPECT_FALSE(Physics::Raycast(Vec3(0.0f, 5.0f, 0.0f), down, 10.0f, enemies));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(6.0f, 5.0f, 0.0f), down, 10.0f, enemies, hit));
  EXPECT_EQ(hit.collider->gameObject(), enemy);

  enemy->transform()->SetPosition(Vec3(-6.0f, 1.0f, 0.0f));
  EXPECT_TRUE(Physics::Raycast(Vec3(-6.0f, 5.0f, 0.0f), down, 10.0f, env));
  EXPECT_EQ(Physics::OverlapBox(Vec3(-6.0f, 1.0f, 0.0f), Vec3(0.6f), Identity(), enemies).size(), 1u);
  EXPECT_TRUE(Physics::OverlapBox(Vec3(6.0f, 1.0f, 0.0f), Vec3(0.6f), Identity(), enemies).empty());
}

// Ground probes one after another leave a moved enemy behind each time; a query that sees
// enemies as well as the ground, after them, must find it where code put it.
TEST(QueryOnOtherLayers, AfterSeveralGroundProbesAWiderQueryFindsTheMovedBody) {
  testsupport::TestWorld world;
  GameObject* enemy = KinematicEnemyOnGround(world);
  const unsigned env = LayerMask::GetMask({"Environment"});
  const unsigned both = LayerMask::GetMask({"Environment", "Enemy"});
  const Vec3 down(0.0f, -1.0f, 0.0f);

  enemy->transform()->SetPosition(Vec3(6.0f, 1.0f, 0.0f));
  for (float x : {0.0f, 6.0f, -3.0f}) ASSERT_TRUE(Physics::Raycast(Vec3(x, 5.0f, 0.0f), down, 10.0f, env));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(6.0f, 5.0f, 0.0f), down, 10.0f, both, hit));
  EXPECT_EQ(hit.collider->gameObject(), enemy);
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
  // Moved again, then probed on the ground only and on both: the wider probe follows it.
  enemy->transform()->SetPosition(Vec3(-6.0f, 1.0f, 0.0f));
  ASSERT_TRUE(Physics::Raycast(Vec3(-6.0f, 5.0f, 0.0f), down, 10.0f, env));
  ASSERT_TRUE(Physics::Raycast(Vec3(-6.0f, 5.0f, 0.0f), down, 10.0f, both, hit));
  EXPECT_EQ(hit.collider->gameObject(), enemy);
  ASSERT_TRUE(Physics::Raycast(Vec3(6.0f, 5.0f, 0.0f), down, 10.0f, both, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Ground");
}

}  // namespace

namespace {

// A body taken off an object leaves its collider behind as a static one, where the object is
// and wherever code moves it; given a body again, it moves with that body.
TEST(ColliderOfARemovedBody, StaysWhereItsObjectIs) {
  testsupport::TestWorld world;
  GameObject* crate = MakeBody(world.scene(), "Crate", Vec3(0.0f, 1.0f, 0.0f), Layer("Environment"));
  Rigidbody* body = crate->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  world.Frames(1);
  const unsigned env = LayerMask::GetMask({"Environment"});
  const Vec3 down(0.0f, -1.0f, 0.0f);
  auto topAt = [&](float x) {
    RaycastHit hit;
    return Physics::Raycast(Vec3(x, 5.0f, 0.0f), down, 10.0f, env, hit) ? hit.point.y : -1.0f;
  };
  ASSERT_NEAR(topAt(0.0f), 1.5f, 1e-3f);

  body->SetEnabled(false);
  EXPECT_NEAR(topAt(0.0f), 1.5f, 1e-3f);
  crate->transform()->SetPosition(Vec3(3.0f, 1.0f, 0.0f));
  EXPECT_EQ(topAt(0.0f), -1.0f);
  EXPECT_NEAR(topAt(3.0f), 1.5f, 1e-3f);
  world.Frames(1);
  EXPECT_NEAR(topAt(3.0f), 1.5f, 1e-3f);

  body->SetEnabled(true);
  crate->transform()->SetPosition(Vec3(-3.0f, 2.0f, 0.0f));
  EXPECT_EQ(topAt(3.0f), -1.0f);
  EXPECT_NEAR(topAt(-3.0f), 2.5f, 1e-3f);
}

}  // namespace
