#include "services/ServicesTypes.h"

#include "platform/assets/FactoryRegistry.h"
#include "services/AdsManager.h"
#include "services/EventManager.h"
#include "services/GameAnalytics.h"

namespace game {

void RegisterServicesTypes() {
  OA_REGISTER(platform::ComponentRegistry, GameAnalytics);
  OA_REGISTER(platform::ComponentRegistry, AdsManager);
  OA_REGISTER(platform::ComponentRegistry, EventManager);
}

}  // namespace game
