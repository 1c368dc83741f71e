/*
 * Turns the stored integer into a mode: 1 and 2 pass, while 0, negatives and 3 upward become
 * Automatic.
 */
#include "player/TouchControlsMode.h"

#include "meta/Config.h"
#include "meta/DataFunctions.h"

namespace game {

TouchControlsMode SavedTouchControlsMode() {
  const int saved = DataFunctions::GetIntData(Config::PP_TouchControls);
  return saved > 0 && saved < kTouchControlsModes ? static_cast<TouchControlsMode>(saved)
                                                  : TouchControlsMode::Automatic;
}

}  // namespace game
