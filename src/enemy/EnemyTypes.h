#pragma once
// Registers the enemy controller and the scene components it works with (the level's
// stopwatch, the dialogue panel, the analytics gateway) with the component registry.

namespace game {

void RegisterEnemyTypes();

}  // namespace game
