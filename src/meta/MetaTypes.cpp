/*
 * Makes the meta components known to the component registry under their class names. A new
 * component of this kind needs its own line here, besides its DescribeFields.
 */
#include "meta/MetaTypes.h"

#include "meta/MenuScript.h"
#include "meta/SelfInfo.h"
#include "meta/StopWatch.h"
#include "meta/TimerCharacter.h"
#include "meta/UpgradeUI.h"
#include "platform/assets/FactoryRegistry.h"

namespace game {

void RegisterMetaTypes() {
  OA_REGISTER(platform::ComponentRegistry, StopWatch);
  OA_REGISTER(platform::ComponentRegistry, TimerCharacter);
  OA_REGISTER(platform::ComponentRegistry, UpgradeUI);
  OA_REGISTER(platform::ComponentRegistry, SelfInfo);
  OA_REGISTER(platform::ComponentRegistry, MenuScript);
}

}  // namespace game
