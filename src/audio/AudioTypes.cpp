/*
 * Enters the game's four audio components in the platform's component registry, where they can be
 * found only once RegisterAudioTypes has run.
 */
#include "audio/AudioTypes.h"

#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "audio/MusicOnOff.h"
#include "audio/SoundOnOff.h"
#include "platform/assets/FactoryRegistry.h"

namespace game {

void RegisterAudioTypes() {
  using platform::ComponentRegistry;
  OA_REGISTER(ComponentRegistry, MakeNoise);
  OA_REGISTER(ComponentRegistry, GiveMeTheMusic);
  OA_REGISTER(ComponentRegistry, SoundOnOff);
  OA_REGISTER(ComponentRegistry, MusicOnOff);
}

}  // namespace game
