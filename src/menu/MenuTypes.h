#pragma once
// Registers the main menu's components with the component registry.

namespace game {

void RegisterMenuTypes();

}  // namespace game
