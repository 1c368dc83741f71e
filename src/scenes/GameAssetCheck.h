#pragma once
// What check-assets runs for the game: the engine's check of every designer file, and what
// the game's code needs on top of it: the templates and files it loads by name, and the
// components it takes from an object without asking (a fighter's model animator, say).
#include <vector>

#include "platform/assets/AssetError.h"

namespace platform {
class Resources;
}

namespace game {

// Every problem found; empty when the game can run on these assets.
std::vector<platform::AssetError> CheckGameAssets(platform::Resources& resources);

}  // namespace game
