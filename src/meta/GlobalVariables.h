#pragma once
// What the menus pass to the level scene: which fighter to spawn and which level to play.
// Whatever loads the level scene sets them first. They live only as long as the process and
// are never saved.
#include <string>

#include "platform/assets/Prefab.h"

namespace game {

class GlobalVariables {
 public:
  GlobalVariables() = delete;

  // Template of the fighter chosen in the main menu. Unset (not valid()): the level keeps its
  // designer-set player template.
  static platform::Prefab _player;
  // Level to play; 0 means never set, which the match manager plays as level 1.
  static int _level;

  // The game's scenes by name.
  static constexpr const char* kMenuScene = "Menu";
  static constexpr const char* kLevelScene = "Level";
  // Where leaving a level or the splash goes: the main menu, or, in a build without one (some
  // tests), level 1, which this then sets as the level to play.
  static std::string MenuOrFirstLevel();
};

}  // namespace game
