#pragma once
// The game's controller layout, read from assets/input/gamepad.json.
#include "platform/input/GamepadBindings.h"

namespace platform {
class Resources;
}

namespace game {

inline constexpr const char* kGamepadBindingsFile = "input/gamepad.json";

// Throws platform::AssetError naming the file and the place of a bad binding.
platform::GamepadBindings LoadGamepadBindings(platform::Resources& resources);

}  // namespace game
