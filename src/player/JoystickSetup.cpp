/*
 * Hides every joystick variant, then shows the one whose index is saved in the settings.
 */
#include "player/JoystickSetup.h"
#include "platform/assets/Fields.h"

#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {

void JoystickSetup::DescribeFields(platform::Fields<JoystickSetup>& f) {
  f.Field("_joysticks", &JoystickSetup::_joysticks);
}

void JoystickSetup::OnEnable() {
  for (platform::GameObject* joystick : _joysticks) {
    if (joystick) joystick->SetActive(false);
  }
  // Read on each enable, so a changed setting takes effect the next time this component is
  // enabled.
  const int choice = DataFunctions::ToggleSetting(Config::PP_DynmJoy);
  // Templates without the chosen variant are a designer's slip; no joystick beats a crash.
  if (choice < 0 || choice >= static_cast<int>(_joysticks.size()) || !_joysticks[static_cast<size_t>(choice)]) {
    // With two variants, a choice of 2 ends here and all of them stay hidden.
    platform::Log::Warning("No joystick variant " + std::to_string(choice));
    return;
  }
  _joysticks[static_cast<size_t>(choice)]->SetActive(true);
}

}  // namespace game
