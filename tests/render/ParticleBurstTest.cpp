// Effect bursts replay each time their object is switched on, die after their lifetime, loop
// when asked, and never touch the game's random numbers.
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleBurst.h"
#include "support/TestWorld.h"

namespace {

// Runs particle bursts in a test world and reads the particles back after the object is switched,
// moved or given time. NewBurst switches the object off before adding the component, so that
// count, lifetime and loop are in place when SetActive(true) starts the burst; a test that changes
// further fields does so in the same gap. The world belongs to the fixture, so each test gets its
// own scene and random generator.
class Burst : public ::testing::Test {
 protected:
  platform::ParticleBurst* NewBurst(bool loop) {
    platform::GameObject* o = world.scene().CreateGameObject("HitEffect");
    o->SetActive(false);
    o->transform()->SetPosition({0, 1.5f, 2});
    auto* b = o->AddComponent<platform::ParticleBurst>();
    b->count = 16;
    b->lifetime = 0.3f;
    b->loop = loop;
    return b;
  }
  testsupport::TestWorld world;
};

TEST_F(Burst, SwitchingTheObjectOnPlaysAFullBurstThatDiesAfterItsLifetime) {
  platform::ParticleBurst* b = NewBurst(false);
  EXPECT_EQ(b->aliveCount(), 0);
  b->gameObject()->SetActive(true);
  EXPECT_EQ(b->aliveCount(), 16);
  // No frame has run yet, so the particles are still where the object stands.
  for (const auto& p : b->particles()) EXPECT_EQ(b->WorldPosition(p), platform::Vec3(0, 1.5f, 2));
  world.Frames(3);
  EXPECT_EQ(b->aliveCount(), 16);
  // Particles fly apart.
  EXPECT_NE(b->WorldPosition(b->particles()[0]), b->WorldPosition(b->particles()[1]));
  world.Seconds(0.5f);  // past the longest life (1.25 x lifetime)
  EXPECT_FALSE(b->isPlaying());
}

TEST_F(Burst, SwitchingOffAndOnReplaysFromTheNewPlace) {
  platform::ParticleBurst* b = NewBurst(false);
  b->gameObject()->SetActive(true);
  world.Frames(5);
  b->gameObject()->SetActive(false);
  EXPECT_EQ(b->aliveCount(), 0);
  // Moved while off: the replay has to take the position at the moment it is switched on, not the
  // one of the first burst.
  b->transform()->SetPosition({0, 0.5f, -3});
  b->gameObject()->SetActive(true);
  EXPECT_EQ(b->aliveCount(), 16);
  EXPECT_EQ(b->WorldPosition(b->particles()[3]), platform::Vec3(0, 0.5f, -3));
}

TEST_F(Burst, ALoopingGlowKeepsGlowingWhileActive) {
  platform::ParticleBurst* b = NewBurst(true);
  b->local = true;
  b->gameObject()->SetActive(true);
  // Two seconds is more than five of the longest lives (1.25 x 0.3 = 0.375), so a full count
  // afterwards means that the particles were renewed.
  world.Seconds(2.0f);
  EXPECT_EQ(b->aliveCount(), 16);
  // A local glow follows its hand.
  b->transform()->SetPosition({5, 5, 5});
  // No frame runs between the move and this read, so the place has to follow the transform at
  // once. The limit of 4 leaves a particle one unit of drift.
  EXPECT_GT(b->WorldPosition(b->particles()[0]).x, 4.0f);
}

TEST_F(Burst, EffectsDoNotDrawFromTheGamesRandomNumbers) {
  const float first = world.engine().random().Value();
  platform::ParticleBurst* b = NewBurst(false);
  b->gameObject()->SetActive(true);
  world.Frames(2);
  b->gameObject()->SetActive(false);
  b->gameObject()->SetActive(true);
  const float second = world.engine().random().Value();
  // A generator seeded with 1 must give both values one after the other. A single draw by the
  // burst in between would shift the second.
  platform::RandomGenerator reference(1);
  EXPECT_EQ(reference.Value(), first);
  EXPECT_EQ(reference.Value(), second);
}

}  // namespace
