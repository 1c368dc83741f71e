#pragma once
// Which key each game-controller button stands for, and the key the right trigger holds.
// The game supplies them (from its data); buttons are named as SDL names them ("a", "x",
// "leftshoulder", "dpleft", ...). Buttons bound to the arrow keys also drive the two axes.
#include <string>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/input/KeyCode.h"

namespace platform {

struct GamepadButtonBinding {
  std::string button;
  KeyCode key = KeyCode::None;
  static void DescribeFields(Fields<GamepadButtonBinding>& f);
  void ValidateFields(DecodeContext& ctx) const;
};

struct GamepadBindings {
  std::vector<GamepadButtonBinding> buttons;
  KeyCode rightTrigger = KeyCode::None;
  static void DescribeFields(Fields<GamepadBindings>& f);
};

}  // namespace platform
