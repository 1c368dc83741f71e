#pragma once
// The full-screen vignette: on for the whole of a special-boss level in the boss colours,
// faded in with the power-up colours while the player is powered up. The match manager calls
// AwakeProc at its set-up, SpecialBossEffect on a special-boss level, PowerUpEffect when the
// power-up starts and DisableEffect when it ends and when the match ends.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/routine/Routine.h"
#include "platform/ui/ColorGradient.h"

namespace platform {
class CanvasGroup;
class GameObject;
}  // namespace platform

namespace game {

class ImageEffectt;

class ColorEffectScript : public platform::Behaviour {
 public:
  static constexpr float kFadeDuration = 0.5f;
  static constexpr float kSpecialBossSpeed = 1.0f;
  static constexpr float kPowerUpSpeed = 1.6f;

  static void DescribeFields(platform::Fields<ColorEffectScript>& f);

  platform::GameObject* _effectVignette = nullptr;  // carries a CanvasGroup and an ImageEffectt
  platform::CanvasGroup* _canvasGroup = nullptr;
  ImageEffectt* _imageEffectt = nullptr;
  platform::ColorGradient _specialBoss;
  platform::ColorGradient _powerUp;
  bool _specialBossScene = false;

  // False (and logged) when the vignette lacks its parts; the effects then do nothing.
  bool AwakeProc();
  void SpecialBossEffect();
  void PowerUpEffect();
  void DisableEffect();

 private:
  bool ready() const { return _canvasGroup && _imageEffectt; }
  void StartFade(float from, float to);
  platform::Routine Fade(float from, float to, float duration);
};

}  // namespace game
