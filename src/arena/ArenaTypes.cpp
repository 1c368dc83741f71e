#include "arena/ArenaTypes.h"

#include "arena/Weapons.h"
#include "platform/assets/FactoryRegistry.h"

namespace game {

void RegisterArenaTypes() { platform::ComponentRegistry::Register<Weapons>("Weapons"); }

}  // namespace game
