#pragma once
// The settings button for the on-screen fight controls: each click steps automatic, always,
// never and round again, saves the choice and shows its label on the text below the button.
#include <string>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace platform {
class Text;
}

namespace game {

class TouchControlsOption : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<TouchControlsOption>& f);

  platform::Text* _label = nullptr;  // taken from the child objects at creation
  std::vector<std::string> _texts;   // designer-set: the label of each mode
  int _mode = 0;

  void Awake() override;
  // Bound to the button.
  void OnClickEvent();

 private:
  void ShowLabel();
};

}  // namespace game
