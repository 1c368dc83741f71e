/*
 * Adds the arena's component types to the engine's ComponentRegistry, which has to happen before
 * designer data that names them can be loaded.
 */
#include "arena/ArenaTypes.h"

#include "arena/BreakableObj.h"
#include "arena/BreakableSpot.h"
#include "arena/WeaponSpot.h"
#include "arena/Weapons.h"
#include "platform/assets/FactoryRegistry.h"

namespace game {

void RegisterArenaTypes() {
  OA_REGISTER(platform::ComponentRegistry, Weapons);
  OA_REGISTER(platform::ComponentRegistry, WeaponSpot);
  OA_REGISTER(platform::ComponentRegistry, BreakableObj);
  OA_REGISTER(platform::ComponentRegistry, BreakableSpot);
}

}  // namespace game
