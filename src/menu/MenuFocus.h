#pragma once
// Keyboard and gamepad control of the main menu: the arrows (or the d-pad) move a focus over
// the buttons that can be pressed now, in their order in the layout, and Enter, Z or Space
// (the gamepad's A) presses the focused one through the same path as a finger. The focused
// button is drawn a little larger.
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace platform {
class Button;
}

namespace game {

class MenuFocus : public platform::Behaviour {
 public:
  static constexpr float kFocusedScale = 1.1f;
  static void DescribeFields(platform::Fields<MenuFocus>& f);

  platform::Button* focused = nullptr;

  void Update() override;
  // The buttons the focus can rest on: shown and interactable, in layout order. While an
  // overlay without buttons covers the menu (the duel's greeting) there are none.
  std::vector<platform::Button*> Choices() const;

 private:
  void Focus(platform::Button* button);
};

}  // namespace game
