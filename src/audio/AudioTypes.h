#pragma once
// Registers the sound and music players by their designer names.

namespace game {

void RegisterAudioTypes();

}  // namespace game
