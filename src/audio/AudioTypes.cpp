#include "audio/AudioTypes.h"

#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "platform/assets/FactoryRegistry.h"

namespace game {

void RegisterAudioTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<MakeNoise>("MakeNoise");
  ComponentRegistry::Register<GiveMeTheMusic>("GiveMeTheMusic");
}

}  // namespace game
