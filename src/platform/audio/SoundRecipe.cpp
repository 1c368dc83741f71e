/*
 * Binds the JSON keys of a sound effect to SoundRecipe's members; name, length and layers are
 * required, and RecipeChecks::CheckSound judges their values.
 */
#include "platform/audio/SoundRecipe.h"

#include "platform/assets/Fields.h"

namespace platform {

void SoundRecipe::DescribeFields(Fields<SoundRecipe>& f) {
  f.Required("name", &SoundRecipe::name)
      .Required("length", &SoundRecipe::length)
      .Field("peak", &SoundRecipe::peak)
      .Field("seed", &SoundRecipe::seed)
      .Field("variants", &SoundRecipe::variants)
      .Field("vary", &SoundRecipe::vary)
      .Required("layers", &SoundRecipe::layers);
}

}  // namespace platform
