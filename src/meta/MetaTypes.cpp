#include "meta/MetaTypes.h"

#include "meta/StopWatch.h"
#include "meta/TimerCharacter.h"
#include "meta/UpgradeUI.h"
#include "platform/assets/FactoryRegistry.h"

namespace game {

void RegisterMetaTypes() {
  OA_REGISTER(platform::ComponentRegistry, StopWatch);
  OA_REGISTER(platform::ComponentRegistry, TimerCharacter);
  OA_REGISTER(platform::ComponentRegistry, UpgradeUI);
}

}  // namespace game
