/*
 * Ties the keys of a music loop's description to the members of MusicRecipe. A loop has to give
 * its name, bpm and tracks; the other keys are plain fields.
 */
#include "platform/audio/MusicRecipe.h"

#include "platform/assets/Fields.h"

namespace platform {

void MusicRecipe::DescribeFields(Fields<MusicRecipe>& f) {
  f.Required("name", &MusicRecipe::name)
      .Required("bpm", &MusicRecipe::bpm)
      .Field("bars", &MusicRecipe::bars)
      .Field("beatsPerBar", &MusicRecipe::beatsPerBar)
      .Field("stepsPerBeat", &MusicRecipe::stepsPerBeat)
      .Field("swing", &MusicRecipe::swing)
      .Field("peak", &MusicRecipe::peak)
      .Field("seed", &MusicRecipe::seed)
      .Required("tracks", &MusicRecipe::tracks);
}

}  // namespace platform
