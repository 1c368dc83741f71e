/*
 * Colours the text on its own object by sampling a gradient each frame at a position worked out
 * from game time.
 */
#include "match/TextEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace game {

void TextEffect::DescribeFields(platform::Fields<TextEffect>& f) {
  f.Field("ColorTransition", &TextEffect::ColorTransition).Field("speed", &TextEffect::speed);
}

void TextEffect::Start() { text = GetComponent<platform::Text>(); }

float TextEffect::Phase(float time) const {
  const float c = time * speed;
  // Folds c into the range 0 to 2, so the phase rises and falls without a jump: c = 3.5 gives p =
  // 1.5 and a phase of 0.5.
  const float p = std::clamp(c - 2.0f * std::floor(c / 2.0f), 0.0f, 2.0f);
  return 1.0f - std::abs(p - 1.0f);
}

void TextEffect::Update() {
  if (!text || !gameObject()->activeInHierarchy()) return;
  text->color = ColorTransition.Evaluate(Phase(platform::Time::time()));
}

}  // namespace game
