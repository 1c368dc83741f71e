/*
 * Enters five component types into the component registry, PlayerControl and the touch-control
 * components among them; a further player component needs its own line in this list to be
 * registered with them.
 */
#include "player/PlayerTypes.h"

#include "platform/assets/FactoryRegistry.h"
#include "player/DynmJoyOnOff.h"
#include "player/JoystickSetup.h"
#include "player/PlayerControl.h"
#include "player/TouchControlsOption.h"
#include "player/TouchControlsVisibility.h"

namespace game {

void RegisterPlayerTypes() {
  OA_REGISTER(platform::ComponentRegistry, PlayerControl);
  OA_REGISTER(platform::ComponentRegistry, JoystickSetup);
  OA_REGISTER(platform::ComponentRegistry, DynmJoyOnOff);
  OA_REGISTER(platform::ComponentRegistry, TouchControlsOption);
  OA_REGISTER(platform::ComponentRegistry, TouchControlsVisibility);
}

}  // namespace game
