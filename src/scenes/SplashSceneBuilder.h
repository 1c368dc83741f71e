#pragma once
// The first scene of the game ("Splash"): the title fading in over a dark backdrop, whose
// animation loads the main menu behind it (SplashScene), and the back key's quit offer.
namespace platform {
class Scene;
}

namespace game {

class SplashSceneBuilder {
 public:
  static constexpr const char* kName = "Splash";

  static void Build(platform::Scene& scene);
};

}  // namespace game
