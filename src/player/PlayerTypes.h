#pragma once
// Registers the player components with the component registry (called once at start-up).

namespace game {

void RegisterPlayerTypes();

}  // namespace game
