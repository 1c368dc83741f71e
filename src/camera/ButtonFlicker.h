#pragma once
// A button label that blinks for a moment when asked (bound to UI events) and is shown
// again at the end, or whenever the component is switched off.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/routine/Routine.h"

namespace platform {
class Text;
}

namespace game {

class ButtonFlicker : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<ButtonFlicker>& f);

  platform::Text* _textButton = nullptr;  // the label on the same object, taken at the first frame
  float _speedForFlick = 40.0f;
  float _durationFlicker = 1.0f;  // game seconds

  void Start() override;
  void OnDisable() override;
  void StartButtonFlicks();

 private:
  platform::Routine Flicks();
  void ShowLabel(bool shown);
};

}  // namespace game
