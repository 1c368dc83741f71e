#pragma once
// The settings button that switches between the two on-screen joystick variants. The new
// variant shows the next time a JoystickSetup is enabled.
#include <string>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace platform {
class Text;
}

namespace game {

class DynmJoyOnOff : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<DynmJoyOnOff>& f);

  // The button's label, taken from its child objects at creation (null without one); the
  // text it shows is also kept in shownText.
  platform::Text* _joystickText = nullptr;
  std::string shownText;
  std::vector<std::string> _textsForJoysticks;  // designer-set: the label of each variant
  int _id = 0;                                  // the current variant, 0 or 1

  void Awake() override;
  // Bound to the button.
  void OnClickEvent();

 private:
  void ShowLabel();
};

}  // namespace game
