#pragma once
// A colour gradient: colour keys at times in 0..1, blended linearly between neighbours and
// held beyond the first and last key. Written in data as [[time, "#rrggbbaa"], ...].
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Color.h"

namespace game {

struct ColorKey {
  float time = 0.0f;
  platform::Color color;
};

struct ColorGradient {
  std::vector<ColorKey> keys;
  platform::Color Evaluate(float t) const;
};

}  // namespace game

namespace platform {
template <>
struct Codec<game::ColorGradient> {
  static void Decode(const Json& j, game::ColorGradient& out, DecodeContext& ctx);
};
}  // namespace platform
