#pragma once
// A sound effect recipe: layers summed over a fixed length, normalised to a peak level.
//
//   {"name": "NormalHit", "length": 0.25, "variants": 3, "vary": {"pitch": 0.08},
//    "layers": [ ... ]}
#include <string>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/audio/SoundLayer.h"
#include "platform/audio/VariantSpread.h"

namespace platform {

struct SoundRecipe {
  std::string name;
  float length = 0.0f;  // seconds
  float peak = 0.9f;    // the loudest sample after normalising
  int seed = 0;         // 0: derived from the clip's path
  int variants = 1;
  VariantSpread vary;
  std::vector<SoundLayer> layers;

  static void DescribeFields(Fields<SoundRecipe>& f);
};

}  // namespace platform
