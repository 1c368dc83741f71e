#pragma once
// Renders sound recipes into samples (mono, 44.1 kHz). The output depends only on the
// recipe, the variant and the seed.
#include <cstdint>
#include <vector>

#include "platform/audio/SoundRecipe.h"
#include "platform/audio/SynthRandom.h"

namespace platform {

class SoundSynth {
 public:
  static constexpr int kSampleRate = 44100;

  // One variant of a recipe, normalised to the recipe's peak (times the variant's gain).
  static std::vector<float> Render(const SoundRecipe& recipe, int variant, uint64_t seed);
  // How many samples Render makes of the recipe, whatever the variant, without making them.
  static long SampleCount(float length);
  // The layers summed over `length` seconds with every frequency × pitchScale; not normalised.
  static std::vector<float> RenderLayers(const std::vector<SoundLayer>& layers, float length, float pitchScale,
                                         SynthRandom& random);
  // Scales so that the loudest sample is `peak`; silence stays silence.
  static void Normalize(std::vector<float>& samples, float peak);
};

}  // namespace platform
