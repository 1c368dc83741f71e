// A ray reports the nearest collider on its layers however the colliders were made: boxes
// stacked in any order, boxes among other shapes, boxes that join, leave or change layer
// between two rays.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "physics/PhysicsFixtures.h"
#include "platform/physics/Physics.h"
#include "support/TestWorld.h"

using namespace platform;
using namespace physicstest;

namespace {

const Vec3 kDown(0.0f, -1.0f, 0.0f);

struct Plate {
  const char* name;
  float y;              // centre height; each plate is 2 x 0.2 x 2, centred on the y axis
  const char* layer;    // "Environment" or another
  bool sphere = false;  // a ball of radius 0.5 instead of a plate
};

struct Stack {
  std::string name;
  std::vector<Plate> plates;  // in the order they are made
  Vec3 origin;                // the ray's start; it goes straight down 20 m on "Environment"
  const char* expected;       // null: no hit; "A|B": either of two colliders the ray meets at once
  float surface;              // the height of the point hit (a ball's is off its top: the ray is off centre)
};

void PrintTo(const Stack& s, std::ostream* os) { *os << s.name; }

class NearestHit : public ::testing::TestWithParam<Stack> {};

TEST_P(NearestHit, IsTheFirstSurfaceOnTheLayers) {
  const Stack& c = GetParam();
  testsupport::TestWorld world;
  for (const Plate& p : c.plates) {
    if (p.sphere) {
      GameObject* o = world.scene().CreateGameObject(p.name);
      o->layer = Layer(p.layer);
      o->transform()->SetPosition(Vec3(0.0f, p.y, 0.0f));
      o->AddComponent<SphereCollider>()->radius = 0.5f;
    } else {
      MakeStaticBox(world.scene(), p.name, Vec3(0.0f, p.y, 0.0f), Vec3(2.0f, 0.2f, 2.0f), Layer(p.layer));
    }
  }
  world.Frames(1);
  RaycastHit hit;
  const bool found = Physics::Raycast(c.origin, kDown, 20.0f, LayerMask::GetMask({"Environment"}), hit);
  ASSERT_EQ(found, c.expected != nullptr);
  if (!found) return;
  const std::string name = hit.collider->gameObject()->name;
  const std::string expected = c.expected;
  const size_t bar = expected.find('|');
  if (bar == std::string::npos) {
    EXPECT_EQ(name, expected);
  } else {
    EXPECT_TRUE(name == expected.substr(0, bar) || name == expected.substr(bar + 1)) << name;
  }
  EXPECT_NEAR(hit.point.y, c.surface, 2e-3f);
  EXPECT_NEAR(hit.distance, c.origin.y - c.surface, 2e-3f);
}

const Vec3 kAbove(0.2f, 10.0f, -0.1f);

INSTANTIATE_TEST_SUITE_P(
    Stacks, NearestHit,
    ::testing::Values(
        Stack{"TopMadeFirst",
              {{"Top", 3.0f, "Environment"}, {"Mid", 2.0f, "Environment"}, {"Low", 0.0f, "Environment"}},
              kAbove,
              "Top",
              3.1f},
        Stack{"TopMadeLast",
              {{"Low", 0.0f, "Environment"}, {"Mid", 2.0f, "Environment"}, {"Top", 3.0f, "Environment"}},
              kAbove,
              "Top",
              3.1f},
        Stack{"TopMadeBetween",
              {{"Mid", 2.0f, "Environment"}, {"Top", 3.0f, "Environment"}, {"Low", 0.0f, "Environment"}},
              kAbove,
              "Top",
              3.1f},
        Stack{"TopOnAnotherLayer", {{"Top", 3.0f, "Enemy"}, {"Low", 0.0f, "Environment"}}, kAbove, "Low", 0.1f},
        Stack{"StartingBetweenThePlates",
              {{"Top", 3.0f, "Environment"}, {"Mid", 2.0f, "Environment"}, {"Low", 0.0f, "Environment"}},
              Vec3(0.2f, 2.6f, -0.1f),
              "Mid",
              2.1f},
        Stack{"StartingInsideThePlateItLeaves",
              {{"Top", 3.0f, "Environment"}, {"Low", 0.0f, "Environment"}},
              Vec3(0.2f, 3.0f, -0.1f),
              "Low",
              0.1f},
        Stack{"PastTheirEdges",
              {{"Top", 3.0f, "Environment"}, {"Low", 0.0f, "Environment"}},
              Vec3(1.5f, 10.0f, 0.0f),
              nullptr,
              0.0f},
        Stack{"BallAboveThePlates",
              {{"Low", 0.0f, "Environment"}, {"Ball", 2.0f, "Environment", true}},
              kAbove,
              "Ball",
              2.4472f},
        Stack{"BallBelowThePlate",
              {{"Ball", 0.0f, "Environment", true}, {"Top", 3.0f, "Environment"}},
              kAbove,
              "Top",
              3.1f},
        Stack{"TwoPlatesInOne",
              {{"First", 1.0f, "Environment"}, {"Second", 1.0f, "Environment"}, {"Low", 0.0f, "Environment"}},
              kAbove,
              "First|Second",
              1.1f}),
    [](const ::testing::TestParamInfo<Stack>& info) { return info.param.name; });

// A plate that comes, goes or changes layer between two rays is seen by the second one.
TEST(NearestHitAfterAChange, FollowsThePlatesOnTheLayer) {
  testsupport::TestWorld world;
  MakeStaticBox(world.scene(), "Low", Vec3(0.0f), Vec3(2.0f, 0.2f, 2.0f), Layer("Environment"));
  world.Frames(1);
  const unsigned env = LayerMask::GetMask({"Environment"});
  auto nearest = [&]() -> std::string {
    RaycastHit hit;
    if (!Physics::Raycast(kAbove, kDown, 20.0f, env, hit)) return "";
    return hit.collider->gameObject()->name;
  };
  ASSERT_EQ(nearest(), "Low");
  GameObject* top = MakeStaticBox(world.scene(), "Top", Vec3(0.0f, 3.0f, 0.0f), Vec3(2.0f, 0.2f, 2.0f), Layer("Enemy"));
  EXPECT_EQ(nearest(), "Low");
  top->layer = Layer("Environment");
  EXPECT_EQ(nearest(), "Top");
  top->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(nearest(), "Low");
  top->GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_EQ(nearest(), "Top");
  // Grown into a ball-shaped body: no longer a plate, still the nearest.
  top->GetComponent<BoxCollider>()->SetEnabled(false);
  top->AddComponent<SphereCollider>()->radius = 0.5f;
  EXPECT_EQ(nearest(), "Top");
}

}  // namespace
