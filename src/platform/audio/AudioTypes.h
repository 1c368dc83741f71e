#pragma once
// Registration of the audio component and of the check of the sound recipes.

namespace platform {

void RegisterAudioTypes();

}  // namespace platform
