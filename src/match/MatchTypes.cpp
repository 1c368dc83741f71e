#include "match/MatchTypes.h"

#include "match/BossChecker.h"
#include "match/GamePlayManager.h"
#include "match/HUDScript.h"
#include "match/HandPointer.h"
#include "match/LevelChecks.h"
#include "match/LevelDesignScript.h"
#include "platform/assets/FactoryRegistry.h"

namespace game {

void RegisterMatchTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<GamePlayManager>("GamePlayManager");
  ComponentRegistry::Register<HUDScript>("HUDScript");
  ComponentRegistry::Register<LevelDesignScript>("LevelDesignScript");
  ComponentRegistry::Register<HandPointer>("HandPointer");
  ComponentRegistry::Register<BossChecker>("BossChecker");
  RegisterLevelChecks();
}

}  // namespace game
