#pragma once
// The main menu scene: the services, the menu from its template (RequiredAssets::kMenu: the stand with the
// fighters and its camera, the canvas with every panel, the menu's controller with its sound
// and music players), the settings panel, the duel profile panel, the quit offer and the
// first-start check.
namespace platform {
class Scene;
}

namespace game {

class MenuScene {
 public:
  static constexpr const char* kName = "Menu";

  static void Build(platform::Scene& scene);
};

}  // namespace game
