/*
 * Registers six components in one call: besides the analytics, ads and event ones, also
 * SplashScene, ExitGameScr and HapticOnOff. A component class added to this group needs its own
 * line in the function below.
 */
#include "services/ServicesTypes.h"

#include "platform/assets/FactoryRegistry.h"
#include "services/AdsManager.h"
#include "services/EventManager.h"
#include "services/ExitGameScr.h"
#include "services/GameAnalytics.h"
#include "services/HapticOnOff.h"
#include "services/SplashScene.h"

namespace game {

void RegisterServicesTypes() {
  OA_REGISTER(platform::ComponentRegistry, GameAnalytics);
  OA_REGISTER(platform::ComponentRegistry, AdsManager);
  OA_REGISTER(platform::ComponentRegistry, EventManager);
  OA_REGISTER(platform::ComponentRegistry, SplashScene);
  OA_REGISTER(platform::ComponentRegistry, ExitGameScr);
  OA_REGISTER(platform::ComponentRegistry, HapticOnOff);
}

}  // namespace game
