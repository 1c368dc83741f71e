/*
 * Builds the small world the enemy tests run in and gives them the means to steer and observe it.
 * The constructor sets the game up on the test engine, opens the in-memory trace, then creates the
 * ground and the manager that the spawn helpers pass fighters and weapons to. Chance is controlled
 * by trying seeds on a separate generator and giving the engine the one that fits. What a fighter
 * did is read back from the trace, so the trace has to stay open for the whole test.
 */
#include "EnemyArena.h"
#include <nlohmann/json.hpp>

#include "arena/Weapons.h"
#include "meta/TraceEvents.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Scene.h"
#include "platform/core/Trace.h"
#include "platform/physics/Collider.h"
#include "player/PlayerControl.h"
#include "scenes/GameSetup.h"

namespace enemytest {

using platform::Vec3;

EnemyArena::EnemyArena() {
  game::SetUpGame(world.engine());
  platform::Trace::OpenMemory();
  platform::Scene& scene = world.scene();
  platform::GameObject* ground = scene.CreateGameObject("Ground");
  ground->layer = platform::LayerMask::NameToLayer("Environment");
  // The box is 1 high and centred at y -0.5, so its top lies at y 0, the height at which the tests
  // place fighters.
  ground->transform()->SetPosition(Vec3(0.0f, -0.5f, 0.0f));
  ground->AddComponent<platform::BoxCollider>()->size = Vec3(20.0f, 1.0f, 200.0f);
  manager = scene.CreateGameObject("GamePlayManager")->AddComponent<game::GamePlayManager>();
  manager->_currentLevel = 3;
}

EnemyArena::~EnemyArena() { platform::Trace::Close(); }

game::CharacterControl* EnemyArena::SpawnPlayer(const Vec3& position) {
  platform::GameObject* o = platform::Resources::Spawn(kPlayerTemplate, position, platform::Identity());
  player = manager->SetUpPlayer(*o)._characterControl;
  player->_dontRun = false;
  return player;
}

game::EnemyControl* EnemyArena::SpawnEnemy(const Vec3& position, const std::string& path) {
  platform::GameObject* o = platform::Resources::Spawn(path, position, platform::Identity());
  auto* enemy = o->GetComponent<game::EnemyControl>();
  // The template's own stats, not a level's.
  manager->SetUpEnemy(*o, {enemy->_health, enemy->_punchPower, enemy->_kickPower, enemy->_weaponTecnique});
  enemy->_characterControl->_dontRun = false;
  manager->_activeEnemies.push_back(enemy);
  return enemy;
}

game::Weapons* EnemyArena::SpawnWeapon(const Vec3& position) {
  platform::GameObject* o = world.scene().CreateGameObject("Weapon");
  o->layer = platform::LayerMask::NameToLayer("Item");
  o->transform()->SetPosition(position);
  auto* w = o->AddComponent<game::Weapons>();
  manager->_allWeapons.push_back(w);
  manager->_availableWeapons.push_back(w);
  return w;
}

// CancelInvoke drops the pending delayed calls, and a delayed unlock would go with them, so the
// lock is cleared by hand.
void EnemyArena::Unlock(game::EnemyControl& enemy) {
  enemy.CancelInvoke();
  enemy._combatLock = false;
}

// Each candidate seed gets a fresh generator, so `wanted` sees the draws the engine will make
// next, as long as nothing else draws in between. When no seed fits, the engine's generator is
// left as it was.
void EnemyArena::SeedFor(const std::function<bool(platform::RandomGenerator&)>& wanted) {
  for (uint32_t seed = 1; seed < 1000000; ++seed) {
    platform::RandomGenerator probe(seed);
    if (wanted(probe)) {
      world.engine().random().Seed(seed);
      return;
    }
  }
  FAIL() << "no seed gives the wanted draws";
}

// Every extra roll leaves about one seed in a hundred, so two rolls need some ten thousand tries
// and three could exhaust the search.
void EnemyArena::NextRolls(const std::vector<int>& rolls) {
  SeedFor([&](platform::RandomGenerator& g) {
    for (int r : rolls) {
      if (g.Range(0, 100) != r) return false;
    }
    return true;
  });
}

float EnemyArena::Now() { return world.engine().time().time; }

std::vector<std::string> AttackSetsOf(const game::CharacterControl& fighter) {
  std::vector<std::string> sets;
  const std::string name = platform::Trace::NameOf(fighter.gameObject());
  for (const auto& line : platform::Trace::Events(game::trace::kAttack)) {
    if (line["obj"] == name) sets.push_back(line["set"]);
  }
  return sets;
}

}  // namespace enemytest
