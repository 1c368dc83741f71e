#pragma once
// A curve over time drawn by the designer: keys [time, value], linearly interpolated and
// held flat beyond the first and last key. An empty curve is 0 everywhere.
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Math.h"

namespace game {

struct Curve {
  std::vector<platform::Vec2> keys;  // sorted by time
  float Evaluate(float t) const;
};

}  // namespace game

template <>
struct platform::Codec<game::Curve> {
  static void Decode(const Json& j, game::Curve& out, DecodeContext& ctx);
};
