#include "match/MatchTypes.h"

#include "match/GamePlayManager.h"
#include "match/HUDScript.h"
#include "match/LevelDesignScript.h"
#include "platform/assets/FactoryRegistry.h"

namespace game {

void RegisterMatchTypes() {
  using platform::ComponentRegistry;
  OA_REGISTER(ComponentRegistry, GamePlayManager);
  OA_REGISTER(ComponentRegistry, HUDScript);
  OA_REGISTER(ComponentRegistry, LevelDesignScript);
}

}  // namespace game
