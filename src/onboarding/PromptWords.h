#pragma once
// How a lesson's text names the controls: the designer writes "{Punch} twice" and the player
// reads "Press Z twice" at a keyboard, "Press X twice" with a gamepad or "Tap PUNCH twice" on
// a touch screen. Each device has its own words for the six tokens.
#include <string>

#include "platform/assets/CodecFwd.h"

namespace game {

enum class PromptDevice { Keyboard, Gamepad, Touch };

struct PromptWords {
  std::string Defend;
  std::string Punch;
  std::string Kick;
  std::string Jump;
  std::string Grab;
  std::string Continue;  // what closes a lesson's panel
  static void DescribeFields(platform::Fields<PromptWords>& f);

  // The text with every known token replaced; an unknown token stays as written.
  std::string Expand(const std::string& text) const;
  // The first "{...}" of a text that names no token, or "" when all are known.
  static std::string UnknownToken(const std::string& text);
};

// The device the player used last, from the input layer's last source: a controller, a
// finger on the on-screen controls, else the keyboard (scripted and bot input type keys).
PromptDevice DeviceOfSource(const std::string& source);

}  // namespace game
