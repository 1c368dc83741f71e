#include "scenes/SandboxScene.h"

#include <algorithm>
#include <iterator>

#include "platform/assets/Template.h"

#include "camera/CamFollow.h"
#include "enemy/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "match/GamePlayManager.h"
#include "match/LevelValues.h"
#include "meta/DataFunctions.h"
#include "meta/GlobalVariables.h"
#include "meta/RequiredAssets.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "player/PlayerControl.h"

namespace game {

void SandboxScene::Build(platform::Scene& scene) { Build(scene, Options()); }

void SandboxScene::Build(platform::Scene& scene, const Options& options) {
  // The sandbox skips the splash: a fresh install must still have its sound and music on.
  DataFunctions::ApplyFirstStartDefaults();
  // The ground's top face is at y = 0.
  platform::GameObject* ground = scene.CreateGameObject("Ground");
  ground->layer = platform::LayerMask::NameToLayer("Environment");
  ground->transform()->SetLocalPosition({0.0f, -0.5f, 0.0f});
  ground->AddComponent<platform::BoxCollider>()->size = {2.0f * kDepth, 1.0f, 2.0f * kHalfLength};

  // The street, the follow camera with its shake and slow motion, the on-screen controls,
  // the sound-effect and music players of the match, weapons to fight with, and the quit
  // offer on the back key (the sandbox has no pause menu of its own).
  platform::Resources& resources = scene.engine().resources();
  for (const char* part : {RequiredAssets::kStreet, RequiredAssets::kCameraRig, RequiredAssets::kTouchControls,
                           RequiredAssets::kSoundPlayers, RequiredAssets::kSandboxWeapons, RequiredAssets::kExitGame}) {
    resources.Instantiate(resources.LoadTemplate(part), scene);
  }

  platform::GameObject* managerObject = scene.CreateGameObject("GamePlayManager");
  GamePlayManager* manager = managerObject->AddComponent<GamePlayManager>();
  // No camera here to derive the side bounds from: the arena's ends are the bounds.
  manager->_up = -kDepth;
  manager->_down = kDepth;
  manager->_left = -kHalfLength;
  manager->_right = kHalfLength;
  manager->_clampCharacterPositions = true;

  // Breakables along the street: behind the player, where the fight does not start, and off
  // to the sides further on.
  struct Placed {
    const char* path;
    platform::Vec3 position;
  };
  for (const Placed& p :
       {Placed{"Breakables/WoodenCrate", {0.0f, 0.0f, -3.0f}}, Placed{"Breakables/Barrel", {0.0f, 0.0f, -5.0f}},
        Placed{"Breakables/CardboardBox", {-2.0f, 0.0f, -7.0f}}, Placed{"Breakables/Bin", {2.3f, 0.0f, 9.0f}},
        Placed{"Breakables/WoodenCrate", {-2.3f, 0.0f, 13.0f}}}) {
    resources.Instantiate(resources.LoadTemplate(p.path), scene, p.position, platform::Identity());
  }

  SandboxScene* sandbox = scene.CreateGameObject("Sandbox")->AddComponent<SandboxScene>();
  sandbox->options = options;
  sandbox->manager = manager;
}

void SandboxScene::Awake() {
  SpawnPlayer();
  for (int i = 0; i < options.enemies; ++i) SpawnEnemy(i);
}

void SandboxScene::Update() {
  if (options.restartAfter <= 0.0f || IsInvoking("Restart")) return;
  const bool over = manager->_gameOver || (options.ai && options.enemies > 0 && manager->_activeEnemies.empty());
  if (!over) return;
  Invoke("Restart", options.restartAfter, [] { platform::Engine::Current().scenes().LoadScene(kName); });
}

std::string SandboxScene::PlayerTemplate() const {
  if (!options.playerTemplate.empty()) return options.playerTemplate;
  if (GlobalVariables::_player.valid()) return GlobalVariables::_player.path;
  return kPlayerTemplate;
}

void SandboxScene::SpawnPlayer() {
  platform::GameObject* player = platform::Resources::Spawn(PlayerTemplate(), {0.0f, 0.0f, 0.0f}, platform::Identity());
  player->name = "Player";
  manager->SetUpPlayer(*player);
  manager->_playerControl->_characterControl->_dontRun = false;
  if (manager->_camFollow) {
    manager->_camFollow->_target = player->transform();
    manager->_camFollow->SetPosition(player->transform()->position());
  }
}

platform::Vec3 SandboxScene::EnemySpot(int i) {
  // A row ends before the ground does; the next row stands beside it, alternately on
  // either side of the first.
  constexpr int kPerRow = static_cast<int>((kHalfLength - kEnemySpacing) / kEnemySpacing);
  constexpr float kRowX[] = {0.0f, kEnemySpacing, -kEnemySpacing, kDepth - 0.5f, 0.5f - kDepth};
  constexpr int kRows = static_cast<int>(std::size(kRowX));
  // More than the rows hold (beyond what the command line allows) stand in the last row again.
  const int row = std::min(i / kPerRow, kRows - 1);
  return {kRowX[row], 0.0f, kEnemySpacing * static_cast<float>(i % kPerRow + 1)};
}

void SandboxScene::SpawnEnemy(int i) {
  platform::GameObject* enemy = platform::Resources::Spawn(options.enemyTemplate, EnemySpot(i), platform::Identity());
  enemy->name = "Enemy";  // whichever template: traces and summaries say "Enemy", "Enemy#2", ...
  if (!options.ai) {
    if (EnemyControl* ec = enemy->GetComponent<EnemyControl>()) enemy->scene()->Destroy(ec);
  }
  // Regular enemies of level 1 on the easiest difficulty share the level's health budget.
  const EnemyStats stats = LevelValues(0, 1).Regular(options.enemies, false);
  CharacterControl& cc = manager->SetUpEnemy(*enemy, stats);
  if (EnemyControl* ec = enemy->GetComponent<EnemyControl>()) manager->_activeEnemies.push_back(ec);
  cc._dontRun = false;
  // The sandbox street ends where its ground ends: an enemy knocked past the player's bound
  // would stand out of reach for good.
  cc._stayInStage = true;
}

}  // namespace game
