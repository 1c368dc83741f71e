/*
 * Waits, then toggles the listed objects with a sine wave whose speed rises over Duration, and
 * finally switches off the object that carries the component.
 */
#include "camera/Flicker.h"
#include "platform/assets/Fields.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

void Flicker::DescribeFields(platform::Fields<Flicker>& f) {
  f.Field("flickerSpeedStart", &Flicker::flickerSpeedStart)
      .Field("flickerSpeedEnd", &Flicker::flickerSpeedEnd)
      .Field("Duration", &Flicker::Duration)
      .Field("GFX", &Flicker::GFX);
}

platform::Routine Flicker::FlickerCoroutine(float delay) {
  co_await platform::WaitForSeconds(delay);
  float t = 0.0f;
  while (t < 1.0f) {
    // The cosine eases in, so most of the speed-up comes late: halfway through, p is about 0.29,
    // and speeds of 15 and 35 give about 20.9 instead of 25.
    const float p = std::clamp(1.0f - std::cos(t * std::numbers::pi_v<float> / 2.0f), 0.0f, 1.0f);
    const float speed = flickerSpeedStart + p * (flickerSpeedEnd - flickerSpeedStart);
    const bool visible = std::sin(platform::Time::time() * speed) < 0.0f;
    for (platform::GameObject* g : GFX) g->SetActive(visible);
    t += platform::Time::deltaTime() / Duration;
    co_await platform::NextFrame();
  }
  gameObject()->SetActive(false);
}

}  // namespace game
