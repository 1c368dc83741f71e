#pragma once
// A flat arena with a match manager, the player fighter and enemy fighters built from the
// game's templates and set up the way the match manager sets them up. Frames are stepped by
// hand; the engine's random numbers can be steered to chosen draws (SeedFor).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "enemy/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "match/GamePlayManager.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "support/TestWorld.h"

namespace game {
class Weapons;
}

namespace enemytest {

inline constexpr const char* kPlayerTemplate = "Fighters/Player/Kenji";
inline constexpr const char* kThugTemplate = "Fighters/Enemy/Thug";

class EnemyArena : public ::testing::Test {
 protected:
  EnemyArena();
  ~EnemyArena() override;

  // The player fighter, set up and running, standing at `position`.
  game::CharacterControl* SpawnPlayer(const platform::Vec3& position);
  // An enemy from a template, set up as the match manager does it: it knows the player, is
  // set up, gets the manager and its stats. It stays active (the manager's waves would
  // activate it later).
  game::EnemyControl* SpawnEnemy(const platform::Vec3& position, const std::string& path = kThugTemplate);
  // A weapon lying free at `position`, listed by the manager as available.
  game::Weapons* SpawnWeapon(const platform::Vec3& position);

  // An enemy that decides right now, with nothing pending: no combat lock, no delayed calls.
  static void Unlock(game::EnemyControl& enemy);

  // Seeds the engine's generator with the first seed whose coming draws satisfy `wanted`
  // (which draws from a copy). Fails the test when no seed below a million does.
  void SeedFor(const std::function<bool(platform::RandomGenerator&)>& wanted);
  // Seeds so that the next percent rolls (uniform 0..99) are exactly `rolls`.
  void NextRolls(const std::vector<int>& rolls);

  void Frames(int n) { world.Frames(n); }
  void Seconds(float s) { world.Seconds(s); }
  float Now();

  testsupport::TestWorld world;
  game::GamePlayManager* manager = nullptr;
  game::CharacterControl* player = nullptr;
};

// The trace's "attack" events of one fighter.
std::vector<std::string> AttackSetsOf(const game::CharacterControl& fighter);

}  // namespace enemytest
