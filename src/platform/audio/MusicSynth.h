#pragma once
// Renders a music recipe into one seamless loop (mono, 44.1 kHz): every track's hits and
// notes are placed on the step grid, and sound running past the loop's end wraps to its start.
#include <cstdint>
#include <vector>

#include "platform/audio/MusicRecipe.h"

namespace platform {

class MusicSynth {
 public:
  // The recipe must have been read by RecipeBook (its patterns parsed).
  static std::vector<float> Render(const MusicRecipe& recipe, uint64_t seed);
  // How many samples Render makes of the recipe, without making them.
  static long SampleCount(const MusicRecipe& recipe);
};

}  // namespace platform
