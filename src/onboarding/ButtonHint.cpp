/*
 * Draws attention to a control by swelling it while the hint bobs in the same rhythm, both driven
 * by one phase of the real-time clock.
 */
#include "onboarding/ButtonHint.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace game {

void ButtonHint::DescribeFields(platform::Fields<ButtonHint>& f) {
  f.Field("_towards", &ButtonHint::_towards)
      .Field("_bobDistance", &ButtonHint::_bobDistance)
      .Field("_pulse", &ButtonHint::_pulse)
      .Field("_period", &ButtonHint::_period);
}

void ButtonHint::Awake() {
  rect_ = GetComponent<platform::RectTransform>();
  // Every bob is measured from this spot, so a later move by other code is overwritten in Update.
  if (rect_) home_ = rect_->anchoredPosition;
}

float ButtonHint::Phase() const {
  // The floor keeps a zero or negative period from breaking the division.
  const float period = std::max(_period, 0.05f);
  return std::fmod(platform::Time::realtimeSinceStartup(), period) / period;
}

float ButtonHint::PulseScale() const {
  // A smooth swell and fall: 0 at the start of the period, 1 half way.
  const float swell = 0.5f - 0.5f * std::cos(Phase() * 2.0f * 3.14159265f);
  // With _pulse 0.2 the scale runs from 1 to 1.2 half way and back.
  return 1.0f + _pulse * swell;
}

void ButtonHint::Update() {
  const float swell = PulseScale() - 1.0f;
  // Without a pulse the share stays 0, so the bob stops too.
  const float share = _pulse > 0.0f ? swell / _pulse : 0.0f;
  if (rect_) rect_->anchoredPosition = home_ + _towards * (_bobDistance * share);
  if (control) {
    const float s = PulseScale();
    control->transform()->SetLocalScale(platform::Vec3(s, s, 1.0f));
  }
}

void ButtonHint::OnDisable() {
  if (rect_) rect_->anchoredPosition = home_;
  if (control) control->transform()->SetLocalScale(platform::Vec3(1.0f));
}

}  // namespace game
