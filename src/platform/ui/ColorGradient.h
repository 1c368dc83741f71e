#pragma once
// A colour ramp drawn by the designer: keys [t, colour] with t in [0, 1], sorted, colours (and
// alpha) blended linearly between keys and held flat beyond the first and last. An empty
// gradient is white.
//
// JSON: [[0, "#ff2020ff"], [0.5, "#ffd040c0"], [1, [1, 0.4, 0.1, 1]]]
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Color.h"

namespace platform {

struct ColorGradient {
  struct Key {
    float time = 0.0f;
    Color color;
  };
  std::vector<Key> keys;  // sorted by time, each in [0, 1]

  Color Evaluate(float t) const;
};

template <>
struct Codec<ColorGradient> {
  static void Decode(const Json& j, ColorGradient& out, DecodeContext& ctx);
};

}  // namespace platform
