#pragma once
// The sandbox: a flat arena for tests and headless runs. A ground box on the "Environment"
// layer, a match manager holding the arena bounds (depth x in [-3, 3]), the player at the
// origin facing +z and a row of enemies along +z facing it, 1.5 apart from z = 1.5; a row
// that would run off the ground's end goes on beside the first (x = 1.5, -1.5, ...). The
// enemies are regular enemies of level 1 on the easiest difficulty, sharing one health budget.
// Weapons lie behind the player and beyond the row of enemies ("Arena/SandboxWeapons").
//
// Build lays out the static scene; the SandboxScene component on the "Sandbox" object
// spawns and sets up the fighters in its creation hook, the way the match manager does in a
// level: the player through PlayerControl.AwakeProc (which runs the fighter's own AwakeProc),
// each enemy through EnemyControl.AwakeProc, then the manager is handed to every fighter.
// Without AI the enemies lose their controller before set-up: a fighter with no controller
// stands where it is, never guards or dodges, and only reacts to blows.
#include <string>

#include "meta/RequiredAssets.h"
#include "platform/core/Behaviour.h"

namespace platform {
class Scene;
}

namespace game {

class CharacterControl;
class GamePlayManager;

class SandboxScene : public platform::Behaviour {
 public:
  static constexpr const char* kName = "Sandbox";
  static constexpr const char* kPlayerTemplate = RequiredAssets::kDefaultPlayer;
  static constexpr const char* kEnemyTemplate = RequiredAssets::kDefaultEnemy;
  static constexpr float kEnemySpacing = 1.5f;
  static constexpr float kDepth = 3.0f;        // bounds of x: [-kDepth, kDepth]
  static constexpr float kHalfLength = 30.0f;  // the ground runs z in [-30, 30]
  // Where enemy i stands.
  static platform::Vec3 EnemySpot(int i);

  struct Options {
    int enemies = 1;
    // Empty: the fighter chosen in the menu (GlobalVariables::_player), else kPlayerTemplate.
    std::string playerTemplate;
    std::string enemyTemplate = kEnemyTemplate;
    bool ai = true;  // false: the enemies stand still
    // Seconds after the player falls, or the last enemy does, before the fight starts
    // again (the window game); 0: never (tests and headless runs).
    float restartAfter = 0.0f;
  };

  static void Build(platform::Scene& scene);
  static void Build(platform::Scene& scene, const Options& options);

  Options options;
  GamePlayManager* manager = nullptr;

  void Awake() override;
  void Update() override;

 private:
  void SpawnPlayer();
  void SpawnEnemy(int i);
  std::string PlayerTemplate() const;
};

}  // namespace game
