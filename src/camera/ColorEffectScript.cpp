/*
 * Drives the vignette's opacity through its CanvasGroup and its colours through its ImageEffectt.
 * AwakeProc must run first, since the effects do nothing until both parts are found. The
 * _specialBossScene flag decides how a power-up behaves: in a boss scene it only swaps colours and
 * speed, elsewhere it fades the vignette in and out.
 */
#include "camera/ColorEffectScript.h"

#include <algorithm>

#include "camera/ImageEffectt.h"
#include "platform/assets/Codec.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

void ColorEffectScript::DescribeFields(platform::Fields<ColorEffectScript>& f) {
  f.Field("_effectVignette", &ColorEffectScript::_effectVignette)
      .Field("_specialBoss", &ColorEffectScript::_specialBoss)
      .Field("_powerUp", &ColorEffectScript::_powerUp);
}

bool ColorEffectScript::AwakeProc() {
  _canvasGroup = _effectVignette ? _effectVignette->GetComponent<platform::CanvasGroup>() : nullptr;
  _imageEffectt = _effectVignette ? _effectVignette->GetComponent<ImageEffectt>() : nullptr;
  if (!ready()) platform::Log::Error("the screen vignette needs a CanvasGroup and an ImageEffectt");
  return ready();
}

void ColorEffectScript::SpecialBossEffect() {
  // Set even when the vignette lacks its parts; nothing in this class clears it again.
  _specialBossScene = true;
  if (!ready()) return;
  // A fade still running would overwrite the full opacity set below.
  StopAllCoroutines();
  _imageEffectt->ColorTransition = _specialBoss;
  _imageEffectt->_effectSpeed = kSpecialBossSpeed;
  _canvasGroup->alpha = 1.0f;
  _effectVignette->SetActive(true);
}

void ColorEffectScript::PowerUpEffect() {
  if (!ready()) return;
  // In a boss scene the vignette is already fully shown, and a fade from 0 would make it blink out
  // first.
  if (!_specialBossScene) StartFade(0.0f, 1.0f);
  _imageEffectt->ColorTransition = _powerUp;
  _imageEffectt->_effectSpeed = kPowerUpSpeed;
}

void ColorEffectScript::DisableEffect() {
  if (!ready()) return;
  if (_specialBossScene) {
    _imageEffectt->ColorTransition = _specialBoss;
    _imageEffectt->_effectSpeed = kSpecialBossSpeed;
  } else if (_effectVignette->activeSelf()) {
    StartFade(1.0f, 0.0f);
  }
}

void ColorEffectScript::StartFade(float from, float to) {
  // A new fade takes over from one still running: the power-up may end within half a second.
  StopAllCoroutines();
  StartCoroutine(Fade(from, to, kFadeDuration));
}

platform::Routine ColorEffectScript::Fade(float from, float to, float duration) {
  _effectVignette->SetActive(true);
  float t = 0.0f;
  while (t < 1.0f) {
    _canvasGroup->alpha = from + (to - from) * std::clamp(t, 0.0f, 1.0f);
    // Progress runs from 0 to 1: with a duration of 0.5, a frame of 0.1 seconds adds 0.2.
    t += platform::Time::deltaTime() / duration;
    co_await platform::NextFrame();
  }
  _canvasGroup->alpha = to;
  // The exact comparison works because callers pass a literal 0 as the end value.
  if (to == 0.0f) _effectVignette->SetActive(false);
}

}  // namespace game
