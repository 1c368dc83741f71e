#pragma once
// The shape of one recipe file, assets/audio/<collection>.json: effects and music loops.
// A clip's path is "<collection>/<name>" ("sfx/HeavyHit", "music/Level 1").
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/audio/MusicRecipe.h"
#include "platform/audio/SoundRecipe.h"

namespace platform {

struct RecipeFile {
  std::vector<SoundRecipe> sounds;
  std::vector<MusicRecipe> music;

  static void DescribeFields(Fields<RecipeFile>& f);
};

}  // namespace platform
