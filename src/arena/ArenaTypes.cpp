#include "arena/ArenaTypes.h"

#include "arena/Weapons.h"
#include "platform/assets/FactoryRegistry.h"

namespace game {

void RegisterArenaTypes() { OA_REGISTER(platform::ComponentRegistry, Weapons); }

}  // namespace game
