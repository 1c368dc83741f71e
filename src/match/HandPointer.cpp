/*
 * Runs the gesture as a countdown in `_duration`, fading the hand along the curve, and rearms it
 * while `_isHandActive` is set. Clearing that flag only prevents the next repeat; a gesture under
 * way plays out.
 */
#include "match/HandPointer.h"

#include "platform/assets/Fields.h"

#include "audio/MakeNoise.h"
#include "match/GamePlayManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace game {

void HandPointer::DescribeFields(platform::Fields<HandPointer>& f) {
  f.Field("_speed", &HandPointer::_speed)
      .Field("_startDelay", &HandPointer::_startDelay)
      .Field("alphaCurve", &HandPointer::alphaCurve);
}

void HandPointer::Awake() {
  _handSprite = GetComponent<platform::Image>();
  if (!_handSprite) return;
  _spriteColor = _handSprite->color;
  _handSprite->SetEnabled(false);
}

void HandPointer::Update() {
  const float now = platform::Time::time();
  const bool started = now > _timeForStart;
  if (_duration > 0.0f && started) {
    // At a speed of 0.8 a gesture lasts 1.25 seconds. The last step can end below 0, so the curve
    // may be sampled slightly past 1.
    _duration -= platform::Time::deltaTime() * _speed;
    if (_handSprite) {
      _handSprite->SetEnabled(true);
      _handSprite->color = _spriteColor;
      _handSprite->color.a = alphaCurve.Evaluate(1.0f - _duration);
    }
  } else if (_handSprite) {
    _handSprite->SetEnabled(false);
  }
  // Rearming in the frame a gesture ends keeps the hand enabled between repeats.
  if (_isHandActive && _duration <= 0.0f && started) {
    _duration = 1.0f;
    MakeNoise* noise = _gamePlayManagerScript ? _gamePlayManagerScript->_makeNoise : nullptr;
    if (noise) noise->PlaySFX("HandPointer");
  }
}

bool HandPointer::visible() const { return _handSprite && _handSprite->enabled(); }

}  // namespace game
