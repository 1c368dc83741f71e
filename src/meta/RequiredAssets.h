#pragma once
// The designer data the code loads by name. The code takes every such name from here and
// check-assets checks every entry, so a template the game spawns cannot go missing unnoticed.
#include <string>
#include <vector>

namespace game {

class RequiredAssets {
 public:
  // Spawned by every fighter.
  static constexpr const char* kShadow = "Shadow";
  static constexpr const char* kHitEffect = "HitEffect";
  static constexpr const char* kDefendEffect = "DefendEffect";
  static constexpr const char* kDustEffectJump = "DustEffectJump";
  static constexpr const char* kDustEffectLand = "DustEffectLand";
  static constexpr const char* kPowerUpEffect = "PowerUpEffect";
  // The parts of a fight's scene.
  static constexpr const char* kStreet = "Arena/Street";
  static constexpr const char* kCameraRig = "Match/CameraRig";
  static constexpr const char* kTouchControls = "UI/TouchControls";
  static constexpr const char* kDuel = "UI/Duel";
  static constexpr const char* kDuelProfile = "UI/DuelProfile";
  static constexpr const char* kSoundPlayers = "Audio/SoundPlayers";
  // The main menu, with its controller on the root.
  static constexpr const char* kMenu = "UI/Menu";
  // A level's opening dialogue panel, its start button and the stopwatch of the level's start.
  static constexpr const char* kDialogue = "UI/Dialogue";
  // The weapons lying in the sandbox.
  static constexpr const char* kSandboxWeapons = "Arena/SandboxWeapons";
  // The fighters a fight starts with when nothing else is chosen.
  static constexpr const char* kDefaultPlayer = "Fighters/Player/Kenji";
  static constexpr const char* kDefaultEnemy = "Fighters/Enemy/Thug";
  // The house adverts' full-screen card and bottom banner.
  static constexpr const char* kHouseAdCard = "Services/HouseAdCard";
  static constexpr const char* kHouseAdBanner = "Services/HouseAdBanner";
  // The title of the first scene, the back key's quit offer and the settings panel of the menu.
  static constexpr const char* kSplash = "UI/Splash";
  static constexpr const char* kExitGame = "UI/ExitGame";
  static constexpr const char* kSettingsPanel = "UI/Settings";
  // The settings of the advertising and analytics services.
  static constexpr const char* kSettings = "settings.json";
  // Layer names and physics settings; without them no layer mask of the game means anything.
  static constexpr const char* kPhysics = "physics.json";

  struct Template {
    const char* path;
    // The component the code takes from the spawned root without asking, or nullptr.
    const char* rootComponent;
  };
  static const std::vector<Template>& Templates();
  // The template of weapon type `index` (1 .. the last entry of Config.WeaponNames).
  static std::string WeaponPath(int index);
  static const std::vector<const char*>& Files();
};

}  // namespace game
