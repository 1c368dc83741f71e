#pragma once
// A small arena for fighter tests: ground, a match manager with its sound and music players,
// the HUD, the power-up bar, the screen effects and the camera parts, and fighters spawned from the game's own
// templates and set up the way the match does it.
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "support/TestWorld.h"

namespace platform {
class GameObject;
}

namespace game {
class CamShake;
class CharacterControl;
class ColorEffectScript;
class EnemyControl;
class GamePlayManager;
class HUDScript;
class MakeNoise;
class PowerUpScript;
}  // namespace game

namespace fightertest {

class FighterArena {
 public:
  static constexpr platform::Vec3 kFarAway{0.0f, 0.0f, -25.0f};

  explicit FighterArena(uint32_t seed = 1);
  ~FighterArena();

  // A static box on the Environment layer.
  platform::GameObject* Ground(const platform::Vec3& center, const platform::Vec3& size);
  // The player fighter (a PlayerControl beside it), given the manager.
  game::CharacterControl* Player(const std::string& path = "Fighters/Player/Kenji",
                                 const platform::Vec3& position = {0, 0, 0});
  // An enemy fighter whose controller never engages on its own: it stays put unless a test
  // makes it act, and it neither guards nor dodges unless the test asks. Without a player
  // yet, one is set up first at kFarAway.
  game::CharacterControl* Enemy(const std::string& path = "Fighters/Enemy/Thug",
                                const platform::Vec3& position = {0, 0, 1});
  // Steps frames until the predicate holds; false if it never did within maxFrames.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);
  void Frames(int n) { world.Frames(n); }
  void Seconds(float s) { world.Seconds(s); }
  int Count(const std::string& event) const;
  int SoundsNamed(const std::string& name) const;

  testsupport::TestWorld world;
  game::GamePlayManager* manager = nullptr;
  game::MakeNoise* noise = nullptr;
  game::HUDScript* hud = nullptr;
  game::PowerUpScript* bar = nullptr;
  game::ColorEffectScript* effects = nullptr;  // the level's screen vignette and fader
  game::CamShake* shake = nullptr;
  game::CharacterControl* player = nullptr;
};

}  // namespace fightertest
