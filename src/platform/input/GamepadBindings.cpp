/*
 * Describes how controller bindings are read from data and checks button names against SDL's own
 * table, so an unknown name is reported with its path.
 */
#include "platform/input/GamepadBindings.h"

#include <SDL.h>

#include "platform/assets/Fields.h"
#include "platform/input/KeyCodeCodec.h"

namespace platform {

void GamepadButtonBinding::DescribeFields(Fields<GamepadButtonBinding>& f) {
  f.Required("button", &GamepadButtonBinding::button).Required("key", &GamepadButtonBinding::key);
}

void GamepadButtonBinding::ValidateFields(DecodeContext& ctx) const {
  // "leftshoulder" passes, while "lb" is not an SDL name and fails.
  if (SDL_GameControllerGetButtonFromString(button.c_str()) == SDL_CONTROLLER_BUTTON_INVALID) {
    PathScope scope(ctx, "button");
    ctx.Fail(
        "a controller button name (\"a\", \"b\", \"x\", \"y\", \"back\", \"start\", \"leftshoulder\", "
        "\"rightshoulder\", \"dpup\", \"dpdown\", \"dpleft\", \"dpright\", ...), found \"" +
        button + "\"");
  }
}

void GamepadBindings::DescribeFields(Fields<GamepadBindings>& f) {
  // The trigger is optional and stays KeyCode::None when left out.
  f.Required("buttons", &GamepadBindings::buttons).Field("rightTrigger", &GamepadBindings::rightTrigger);
}

}  // namespace platform
