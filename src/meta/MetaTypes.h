#pragma once
// Registers the meta components (the level's stopwatch) with the component registry.

namespace game {

void RegisterMetaTypes();

}  // namespace game
