/*
 * Fades between scenes by moving the alpha of a full-screen image between 1, covered, and 0,
 * clear. Fade stops any earlier fade, so one routine at a time sets the alpha.
 */
#include "camera/UIFader.h"

#include <algorithm>

#include "platform/assets/Codec.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace game {

void UIFader::DescribeFields(platform::Fields<UIFader>& f) { f.Field("img", &UIFader::img); }

void UIFader::Fade(FADE fadeDir, float fadeDuration, float startDelay) {
  if (!img) return;
  StopAllCoroutines();
  StartCoroutine(FadeRoutine(fadeDir, fadeDuration, startDelay));
}

platform::Routine UIFader::FadeRoutine(FADE fadeDir, float fadeDuration, float startDelay) {
  if (startDelay > 0.0f) co_await platform::WaitForSeconds(startDelay);
  const bool in = fadeDir == FADE::FadeIn;
  const float from = in ? 1.0f : 0.0f;
  const float to = in ? 0.0f : 1.0f;
  img->SetEnabled(true);
  img->color.a = from;
  float t = 0.0f;
  while (t < 1.0f) {
    img->color.a = from + (to - from) * std::clamp(t, 0.0f, 1.0f);
    // With a fadeDuration of 2, frames of 0.5 seconds take a fade-in through 1, 0.75, 0.5 and 0.25
    // before the exact 0 below.
    t += platform::Time::deltaTime() / fadeDuration;
    co_await platform::NextFrame();
  }
  img->color.a = to;
  if (in) gameObject()->SetActive(false);
}

}  // namespace game
