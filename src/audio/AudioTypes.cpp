#include "audio/AudioTypes.h"

#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "platform/assets/FactoryRegistry.h"

namespace game {

void RegisterAudioTypes() {
  using platform::ComponentRegistry;
  OA_REGISTER(ComponentRegistry, MakeNoise);
  OA_REGISTER(ComponentRegistry, GiveMeTheMusic);
}

}  // namespace game
