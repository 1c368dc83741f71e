/*
 * Makes EnemyControl known to the component registry once RegisterEnemyTypes is called.
 */
#include "enemy/EnemyTypes.h"

#include "enemy/EnemyControl.h"
#include "platform/assets/FactoryRegistry.h"

namespace game {

void RegisterEnemyTypes() { OA_REGISTER(platform::ComponentRegistry, EnemyControl); }

}  // namespace game
