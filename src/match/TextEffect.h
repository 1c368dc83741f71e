#pragma once
// Cycles a text's colour through a gradient, start to end and back, one full cycle every
// 2 / speed seconds of game time.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/ColorGradient.h"

namespace platform {
class Text;
}

namespace game {

class TextEffect : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<TextEffect>& f);

  platform::Text* text = nullptr;  // the text on this object, taken at the first frame
  platform::ColorGradient ColorTransition;
  float speed = 3.5f;

  void Start() override;
  void Update() override;
  // Where on the gradient the colour is at game time `time`.
  float Phase(float time) const;
};

}  // namespace game
