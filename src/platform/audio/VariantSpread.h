#pragma once
// How far the variants of a recipe stray from it: variant 0 is the recipe itself, each
// further variant draws its own factors from its seed.
#include "platform/assets/CodecFwd.h"

namespace platform {

struct VariantSpread {
  float pitch = 0.0f;  // every frequency of the recipe × (1 ± pitch)
  float gain = 0.0f;   // the peak level × (1 − gain .. 1)

  static void DescribeFields(Fields<VariantSpread>& f);
};

}  // namespace platform
