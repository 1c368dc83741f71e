#pragma once
// The taps of an input script, made through the same hit-testing as a finger: at the centre
// of a named UI object on screen, or at a point of the reference canvas.
#include <string>

#include "platform/input/ScriptedInput.h"

namespace platform {

class ScriptedTaps {
 public:
  // The pointer a script taps with, apart from the mouse and real fingers.
  static constexpr int kPointer = 9001;
  // Throws ScriptError naming the line when the named object is not on screen.
  static void Tap(const ScriptStep& step, const std::string& file);
  static ScriptedInput::TapHandler Handler() { return &Tap; }
};

}  // namespace platform
