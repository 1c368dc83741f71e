#pragma once
// Registers the arena's components by their designer names.

namespace game {

void RegisterArenaTypes();

}  // namespace game
