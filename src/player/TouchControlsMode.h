#pragma once
// When the on-screen fight controls show, as saved under Config::PP_TouchControls.
namespace game {

enum class TouchControlsMode {
  Automatic = 0,  // on a touch screen, or once the player touches the screen; not for keys or a gamepad
  Always = 1,
  Never = 2,
};
inline constexpr int kTouchControlsModes = 3;

// The saved choice; anything out of range reads as Automatic.
TouchControlsMode SavedTouchControlsMode();

}  // namespace game
