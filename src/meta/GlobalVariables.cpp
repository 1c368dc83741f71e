/*
 * Defines the values handed to the level scene; choosing the menu leaves the level alone, the
 * fallback overwrites it.
 */
#include "meta/GlobalVariables.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

namespace game {

platform::Prefab GlobalVariables::_player;
int GlobalVariables::_level = 0;

std::string GlobalVariables::MenuOrFirstLevel() {
  if (platform::Engine::Current().scenes().Has(kMenuScene)) return kMenuScene;
  _level = 1;
  return kLevelScene;
}

}  // namespace game
