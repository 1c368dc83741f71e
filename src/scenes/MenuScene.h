#pragma once
// The main menu scene: the services, the menu from its template (RequiredAssets::kMenu: the stand with the
// fighters and its camera, the canvas with every panel, the menu's controller with its sound
// and music players), the settings panel and the duel profile panel where their templates
// exist (a small panel of the menu's own, or a placeholder, where they do not), and the
// first-start check.
namespace platform {
class Scene;
}

namespace game {

class MenuScene {
 public:
  static constexpr const char* kName = "Menu";
  static constexpr const char* kSettingsTemplate = "UI/Settings";
  static constexpr const char* kDuelProfileTemplate = "UI/DuelProfile";

  static void Build(platform::Scene& scene);
};

}  // namespace game
