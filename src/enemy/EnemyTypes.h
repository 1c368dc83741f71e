#pragma once
// Registers the enemy controller with the component registry.

namespace game {

void RegisterEnemyTypes();

}  // namespace game
