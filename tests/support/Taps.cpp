/*
 * Wraps a name in a one-step script and hands it to the scripted taps.
 */
#include "support/Taps.h"

#include "platform/input/ScriptedInput.h"
#include "platform/ui/ScriptedTaps.h"

namespace testsupport {

void TapByName(const std::string& name) {
  platform::ScriptStep step;
  step.line = 1;
  step.tapName = name;
  platform::ScriptedTaps::Tap(step, "test");
}

}  // namespace testsupport
