/*
 * Blinks a text label by switching it on and off with the sign of a sine wave over game time. A
 * new request stops the running blink first, so two routines never fight over the label.
 */
#include "camera/ButtonFlicker.h"

#include <cmath>

#include "platform/assets/Fields.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace game {

void ButtonFlicker::DescribeFields(platform::Fields<ButtonFlicker>& f) {
  f.Field("_speedForFlick", &ButtonFlicker::_speedForFlick).Field("_durationFlicker", &ButtonFlicker::_durationFlicker);
}

void ButtonFlicker::Start() { _textButton = GetComponent<platform::Text>(); }

void ButtonFlicker::OnDisable() {
  StopAllCoroutines();
  ShowLabel(true);
}

void ButtonFlicker::StartButtonFlicks() {
  StopAllCoroutines();
  StartCoroutine(Flicks());
}

platform::Routine ButtonFlicker::Flicks() {
  const float end = platform::Time::time() + _durationFlicker;
  while (platform::Time::time() < end) {
    // At speed 40 a full on-off cycle takes 2 pi / 40, about 0.16 seconds, so one second shows
    // roughly six blinks.
    ShowLabel(std::sin(platform::Time::time() * _speedForFlick) > 0.0f);
    co_await platform::NextFrame();
  }
  ShowLabel(true);
}

void ButtonFlicker::ShowLabel(bool shown) {
  if (_textButton) _textButton->SetEnabled(shown);
}

}  // namespace game
