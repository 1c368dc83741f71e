#include "services/ServicesTypes.h"

#include "platform/assets/FactoryRegistry.h"
#include "services/GameAnalytics.h"

namespace game {

void RegisterServicesTypes() { OA_REGISTER(platform::ComponentRegistry, GameAnalytics); }

}  // namespace game
