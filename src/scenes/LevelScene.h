#pragma once
// The level scene: one scene for every level. It lays out the ground, the follow camera, the on-screen controls, the
// HUD with the walk-on hint and the boss bar, and the sound and music players; then the match manager builds the level
// chosen in GlobalVariables::_level from its template "Levels/Level<N>" and spawns the chosen fighter
// (GlobalVariables::_player, else kPlayerTemplate) at the level's "PlayerSpawnPos", in front
// of the street the design names.
//
// A level that cannot be built (no template, no "PlayerSpawnPos", a fighter without its
// controller) throws FighterSetUpError out of the scene load, naming what is missing.
namespace platform {
class Scene;
}

namespace game {

class LevelScene {
 public:
  static constexpr const char* kName = "Level";
  static constexpr const char* kPlayerTemplate = "Fighters/Player/Kenji";
  static constexpr float kDepth = 6.0f;  // the ground runs x in [-kDepth, kDepth]
  static constexpr float kFrom = -45.0f;
  static constexpr float kTo = 165.0f;  // and z in [kFrom, kTo]

  static void Build(platform::Scene& scene);
};

}  // namespace game
