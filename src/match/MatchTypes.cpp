#include "match/MatchTypes.h"

#include "match/Banana.h"
#include "match/BossChecker.h"
#include "match/GamePlayManager.h"
#include "match/HUDScript.h"
#include "match/HandPointer.h"
#include "match/LevelChecks.h"
#include "match/LevelDesignScript.h"
#include "match/Orange.h"
#include "match/PowerUpScript.h"
#include "platform/assets/FactoryRegistry.h"

namespace game {

void RegisterMatchTypes() {
  using platform::ComponentRegistry;
  OA_REGISTER(ComponentRegistry, GamePlayManager);
  OA_REGISTER(ComponentRegistry, HUDScript);
  OA_REGISTER(ComponentRegistry, LevelDesignScript);
  OA_REGISTER(ComponentRegistry, HandPointer);
  OA_REGISTER(ComponentRegistry, BossChecker);
  OA_REGISTER(ComponentRegistry, Orange);
  OA_REGISTER(ComponentRegistry, Banana);
  OA_REGISTER(ComponentRegistry, PowerUpScript);
  RegisterLevelChecks();
}

}  // namespace game
