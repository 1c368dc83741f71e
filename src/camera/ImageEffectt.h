#pragma once
// Pulses its image's colour along a gradient, there and back, while the image's object is
// active (the vignette of the power-up and of special-boss levels).
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/ColorGradient.h"

namespace platform {
class Image;
}

namespace game {

class ImageEffectt : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<ImageEffectt>& f);

  platform::Image* _effectImage = nullptr;  // the image on the same object, taken at creation
  platform::ColorGradient ColorTransition;
  float _effectSpeed = 3.5f;  // triangle periods are 2 / speed seconds

  void Awake() override;
  void Update() override;
  // Where the pulse stands at game time `time`: 0 -> 1 -> 0 over 2 / `_effectSpeed` seconds.
  float PulseAt(float time) const;
};

}  // namespace game
