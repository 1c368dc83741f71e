/*
 * Builds a playable level from a short list of wave plans and lets a test kill its enemies one at
 * a time. The constructor sets up the game, opens an in-memory trace, places a design and a spawn
 * point in the scene, builds the level from them and runs one frame. Sides reads that trace back,
 * and the destructor closes it.
 */
#include "LevelArena.h"

#include <nlohmann/json.hpp>

#include "enemy/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "meta/TraceEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "scenes/GameSetup.h"
#include "scenes/LevelScene.h"

namespace matchtest {

namespace {
constexpr const char* kThug = "Fighters/Enemy/Thug";
constexpr const char* kBoss = "Fighters/Boss/Boxer";
}  // namespace

LevelArena::LevelArena(const std::vector<WavePlan>& waves, int level, uint32_t seed, bool window)
    : world(OA_DEFAULT_ASSETS, seed) {
  platform::Log::SetEcho(false);
  if (window) world.engine().onRender = [] {};
  game::SetUpGame(world.engine());
  platform::Trace::OpenMemory();
  platform::Scene& scene = world.scene();
  platform::GameObject* designObject = scene.CreateGameObject("Design");
  auto* design = designObject->AddComponent<game::LevelDesignScript>();
  design->_level = level;
  float end = 0.0f;
  for (const WavePlan& plan : waves) {
    game::Wave w;
    w._maxSpawnEnemyCount = plan.room;
    // With end at 0 the first wave places its enemies at 4, 5 and on and ends at 15; the second
    // then places its own at 19, 20 and on and ends at 30.
    for (int i = 0; i < plan.placed; ++i) w.stillEnemies.push_back({{kThug}, {0.0f, 0.0f, end + 4.0f + float(i)}});
    for (int i = 0; i < plan.ordinary; ++i) w.waweEnemies.push_back({kThug});
    for (int i = 0; i < plan.bosses; ++i) w.bossEnemies.push_back({kBoss});
    end += 15.0f;
    w._endPoint = end;
    design->_waves.push_back(w);
  }
  // Must exist before Build, which throws without a spawn point.
  scene.CreateGameObject(game::GamePlayManager::kPlayerSpawnPos);
  game::LevelScene::Build(scene);
  manager = scene.FindObjectOfType<game::GamePlayManager>();
  world.Frames(1);
}

LevelArena::~LevelArena() {
  world.engine().onRender = nullptr;
  platform::Trace::Close();
}

void LevelArena::Kill(game::EnemyControl* enemy) {
  game::CharacterControl& c = *enemy->_characterControl;
  c._currentHealth = 0.0f;
  manager->EnemyDie(enemy);
  enemy->gameObject()->SetActive(false);
}

std::vector<std::string> LevelArena::Sides() const {
  std::vector<std::string> sides;
  for (const auto& line : platform::Trace::Events(game::trace::kSpawn)) sides.push_back(line["side"]);
  return sides;
}

}  // namespace matchtest
