#include "enemy/EnemyTypes.h"

#include "enemy/EnemyControl.h"
#include "meta/StopWatch.h"
#include "platform/assets/FactoryRegistry.h"
#include "services/GameAnalytics.h"
#include "tutorial/DialogueManager.h"

namespace game {

void RegisterEnemyTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<EnemyControl>("EnemyControl");
  ComponentRegistry::Register<StopWatch>("StopWatch");
  ComponentRegistry::Register<DialogueManager>("DialogueManager");
  ComponentRegistry::Register<GameAnalytics>("GameAnalytics");
}

}  // namespace game
