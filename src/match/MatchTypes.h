#pragma once
// Registers the match's components by their designer names.

namespace game {

void RegisterMatchTypes();

}  // namespace game
