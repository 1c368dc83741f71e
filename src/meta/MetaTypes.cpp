#include "meta/MetaTypes.h"

#include "meta/StopWatch.h"
#include "platform/assets/FactoryRegistry.h"

namespace game {

void RegisterMetaTypes() { OA_REGISTER(platform::ComponentRegistry, StopWatch); }

}  // namespace game
