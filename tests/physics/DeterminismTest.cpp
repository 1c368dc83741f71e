// The same scene from the same start ends bit-identical: a fresh Bullet world per scene,
// bodies added in the same order, one thread.
#include <gtest/gtest.h>

#include <cstring>

#include "physics/PhysicsFixtures.h"
#include "support/TestWorld.h"

using namespace platform;
using namespace physicstest;

namespace {

struct Pose {
  Vec3 position;
  Quat rotation;
  Vec3 velocity;
};

// A heap of boxes, capsules and spheres thrown together, some turned, one kinematic sweeper.
std::vector<Pose> RunHeap(int frames) {
  std::vector<ContactCall> calls;
  testsupport::TestWorld world;
  Scene& scene = world.scene();
  MakeGround(scene);
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 18; ++i) {
    const Vec3 at(0.37f * static_cast<float>(i % 4) - 0.5f, 1.0f + 0.9f * static_cast<float>(i), 0.23f * (i % 3));
    GameObject* o = nullptr;
    if (i % 3 == 0) o = MakeBody<CapsuleCollider>(scene, "C", at, Layer("Enemy"), 1.5f);
    if (i % 3 == 1) o = MakeBody<SphereCollider>(scene, "S", at, Layer("Item"), 0.5f);
    if (i % 3 == 2) o = MakeBody<BoxCollider>(scene, "B", at, Layer("DestroyableObject"), 2.0f);
    o->transform()->SetEulerAngles(Vec3(11.0f * i, 7.0f * i, 3.0f * i));
    o->AddComponent<ContactLog>(&calls);
    bodies.push_back(o->GetComponent<Rigidbody>());
  }
  GameObject* sweeper = MakeStaticBox(scene, "Sweeper", Vec3(-6.0f, 0.5f, 0.0f), Vec3(0.5f, 1.0f, 6.0f), 0);
  sweeper->AddComponent<Rigidbody>()->SetKinematic(true);
  for (int f = 0; f < frames; ++f) {
    sweeper->transform()->Translate(Vec3(0.05f, 0.0f, 0.0f));
    world.Frames(1);
  }
  std::vector<Pose> out;
  for (Rigidbody* rb : bodies) {
    out.push_back({rb->transform()->position(), rb->transform()->rotation(), rb->velocity()});
  }
  out.push_back({Vec3(static_cast<float>(calls.size())), Identity(), Vec3(0.0f)});
  return out;
}

TEST(Determinism, TheSameSceneSteppedTwiceEndsBitIdentical) {
  const std::vector<Pose> first = RunHeap(150);
  const std::vector<Pose> second = RunHeap(150);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(std::memcmp(&first[i], &second[i], sizeof(Pose)), 0) << "body " << i;
  }
  // The heap really moved and collided (a still scene would pass trivially).
  EXPECT_GT(first.back().position.x, 20.0f);
  float spread = 0.0f;
  for (size_t i = 0; i + 1 < first.size(); ++i) spread += std::abs(first[i].position.x);
  EXPECT_GT(spread, 5.0f);
}

}  // namespace
