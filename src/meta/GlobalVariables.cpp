#include "meta/GlobalVariables.h"

namespace game {

platform::Prefab GlobalVariables::_player;
int GlobalVariables::_level = 0;

}  // namespace game
