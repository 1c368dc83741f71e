#pragma once
// Registers the tutorial's components (the dialogue panel, its controls and trigger) with the component registry.

namespace game {

void RegisterTutorialTypes();

}  // namespace game
