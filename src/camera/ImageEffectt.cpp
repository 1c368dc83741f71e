/*
 * Turns game time into a triangle wave and uses it each frame to pick the image's colour from the
 * gradient.
 */
#include "camera/ImageEffectt.h"

#include <cmath>

#include "platform/assets/Codec.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace game {

void ImageEffectt::DescribeFields(platform::Fields<ImageEffectt>& f) {
  f.Field("ColorTransition", &ImageEffectt::ColorTransition).Field("_effectSpeed", &ImageEffectt::_effectSpeed);
}

void ImageEffectt::Awake() { _effectImage = GetComponent<platform::Image>(); }

float ImageEffectt::PulseAt(float time) const {
  // At speed 3.5, time 0.2 gives x = 0.7 and a pulse of 0.7; time 0.4 gives x = 1.4 and, on the
  // way back, 0.6.
  const float x = std::fmod(time * _effectSpeed, 2.0f);
  return 1.0f - std::abs(x - 1.0f);
}

void ImageEffectt::Update() {
  if (_effectImage) _effectImage->color = ColorTransition.Evaluate(PulseAt(platform::Time::time()));
}

}  // namespace game
