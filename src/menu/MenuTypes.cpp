/*
 * Makes the main menu's three component types known to the component registry, with one
 * registration for each type.
 */
#include "menu/MenuTypes.h"

#include "menu/MenuFocus.h"
#include "menu/MenuManager.h"
#include "menu/UserChecker.h"
#include "platform/assets/FactoryRegistry.h"

namespace game {

void RegisterMenuTypes() {
  OA_REGISTER(platform::ComponentRegistry, MenuManager);
  OA_REGISTER(platform::ComponentRegistry, UserChecker);
  OA_REGISTER(platform::ComponentRegistry, MenuFocus);
}

}  // namespace game
