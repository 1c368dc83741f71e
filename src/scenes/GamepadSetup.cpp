/*
 * Turns the controller layout's JSON into bindings, returned by value.
 */
#include "scenes/GamepadSetup.h"
#include <nlohmann/json.hpp>

#include "platform/assets/Fields.h"
#include "platform/assets/Resources.h"

namespace game {

platform::GamepadBindings LoadGamepadBindings(platform::Resources& resources) {
  platform::GamepadBindings bindings;
  // The context carries the file name, so a decoding error can say which file is bad.
  platform::DecodeContext ctx(kGamepadBindingsFile, &resources);
  platform::Decode(resources.LoadJson(kGamepadBindingsFile), bindings, ctx);
  return bindings;
}

}  // namespace game
