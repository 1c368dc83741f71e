#pragma once
// Shows or hides the on-screen fight controls it sits on, every frame, by the saved mode:
// always, never, or automatically — shown on a touch screen or after the player's last input
// was a finger on the screen, hidden while they play on keys or a gamepad.
//
// Hidden controls are only see-through (the object's CanvasGroup at alpha 0): a finger that
// lands on one still presses it, so the first touch of a player who has not seen them yet is
// not lost, and it brings them back. The mouse, which stands in for a finger on the desktop,
// presses them only while they show. Set to never, they take no press at all.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

#include <vector>

namespace platform {
class CanvasGroup;
class TouchButton;
class TouchJoystick;
}  // namespace platform

namespace game {

class TouchControlsVisibility : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<TouchControlsVisibility>& f);

  platform::CanvasGroup* _group = nullptr;           // on the same object, taken at creation
  std::vector<platform::TouchButton*> _buttons;      // below it, taken at creation
  std::vector<platform::TouchJoystick*> _joysticks;  // below it, taken at creation
  bool shown = false;

  void Awake() override;
  void Update() override;

  // Whether the controls show now.
  static bool ShouldShow();

 private:
  void Apply();
};

}  // namespace game
