#pragma once
// Registers the tutorial's components (the dialogue panel) with the component registry.

namespace game {

void RegisterTutorialTypes();

}  // namespace game
