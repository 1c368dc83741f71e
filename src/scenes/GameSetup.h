#pragma once
// Start-up of the game on an engine: the engine's and the game's component types, the
// project configuration, and the scenes by name.

namespace platform {
class Engine;
}

namespace game {

void RegisterGameTypes();
// Registers every type, configures the engine from assets and registers the scenes.
void SetUpGame(platform::Engine& engine);

}  // namespace game
