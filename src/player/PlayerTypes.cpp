#include "player/PlayerTypes.h"

#include "platform/assets/FactoryRegistry.h"
#include "player/DynmJoyOnOff.h"
#include "player/JoystickSetup.h"
#include "player/PlayerControl.h"

namespace game {

void RegisterPlayerTypes() {
  platform::ComponentRegistry::Register<PlayerControl>("PlayerControl");
  platform::ComponentRegistry::Register<JoystickSetup>("JoystickSetup");
  platform::ComponentRegistry::Register<DynmJoyOnOff>("DynmJoyOnOff");
}

}  // namespace game
