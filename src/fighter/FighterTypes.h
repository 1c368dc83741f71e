#pragma once
// Registers the fighter's components and animator state hooks by their designer names.

namespace game {

void RegisterFighterTypes();

}  // namespace game
