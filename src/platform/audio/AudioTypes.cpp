/*
 * Hands AudioSource to the component registry and RecipeBook::Check to the asset checks, the
 * latter labelled "audio recipes".
 */
#include "platform/audio/AudioTypes.h"

#include "platform/assets/AssetChecks.h"
#include "platform/assets/FactoryRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecipeBook.h"

namespace platform {

void RegisterAudioTypes() {
  OA_REGISTER(ComponentRegistry, AudioSource);
  AssetChecks::Register("audio recipes", &RecipeBook::Check);
}

}  // namespace platform
