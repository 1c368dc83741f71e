#pragma once
// The taps of an input script, made through the same hit-testing as a finger: at the centre
// of a named UI object on screen, at a point of the reference canvas, or on a control picked
// at random among those a finger could press. A script's text goes to the focused text field
// the way a keyboard's text input does.
#include <string>

#include "platform/input/ScriptedInput.h"

namespace platform {

class ScriptedTaps {
 public:
  // The pointer a script taps with, apart from the mouse and real fingers.
  static constexpr int kPointer = 9001;
  // A random tap is traced with the name of what it pressed and how many it chose from, so a
  // run found by chance can be replayed as plain named taps.
  static constexpr const char* kTapTraceEvent = "tap";  // name ("" when nothing), of, leftOut
  // Throws ScriptError naming the line when the named object is not on screen, or when text
  // comes while no text field has the focus (it would be lost without a word).
  static void Tap(const ScriptStep& step, const std::string& file);
  static ScriptedInput::TapHandler Handler() { return &Tap; }

 private:
  static void TapOnce(const ScriptStep& step, const std::string& file);
};

}  // namespace platform
