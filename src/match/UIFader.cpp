/*
 * Animates an image's alpha in a coroutine, after an optional delay, and deactivates its own
 * object once the image is fully transparent.
 */
#include "match/UIFader.h"

#include <algorithm>

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace game {

void UIFader::DescribeFields(platform::Fields<UIFader>& f) { f.Field("img", &UIFader::img); }

void UIFader::Fade(FADE fadeDir, float fadeDuration, float StartDelay) {
  if (!img) return;
  // Two fades running together would both write the same alpha.
  StopAllCoroutines();
  StartCoroutine(FadeRoutine(fadeDir, fadeDuration, StartDelay));
}

platform::Routine UIFader::FadeRoutine(FADE fadeDir, float fadeDuration, float startDelay) {
  co_await platform::WaitForSeconds(startDelay);
  const float from = fadeDir == FADE::FadeIn ? 1.0f : 0.0f;
  const float to = 1.0f - from;
  img->SetEnabled(true);
  float t = 0.0f;
  while (t < 1.0f) {
    img->color.a = from + (to - from) * std::clamp(t, 0.0f, 1.0f);
    co_await platform::NextFrame();
    // The floor avoids dividing by a zero duration.
    t += platform::Time::deltaTime() / std::max(fadeDuration, 1e-4f);
  }
  // The loop can end with its last write short of the target, so the exact end value is set here.
  img->color.a = to;
  if (fadeDir == FADE::FadeIn) gameObject()->SetActive(false);
}

}  // namespace game
