/*
 * Evaluates a designer's curve by linear search and rejects unsorted keys when decoding, since the
 * search relies on their order.
 */
#include "camera/Curve.h"
#include <nlohmann/json.hpp>
#include "platform/assets/Fields.h"

namespace game {

float Curve::Evaluate(float t) const {
  if (keys.empty()) return 0.0f;
  if (t <= keys.front().x) return keys.front().y;
  for (size_t i = 1; i < keys.size(); ++i) {
    const platform::Vec2& a = keys[i - 1];
    const platform::Vec2& b = keys[i];
    if (t <= b.x) {
      const float span = b.x - a.x;
      // Between keys (0, 0) and (0.5, 2), t = 0.25 gives 0 + 2 x 0.25 / 0.5 = 1.
      return span > 0.0f ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
    }
  }
  return keys.back().y;
}

}  // namespace game

void platform::Codec<game::Curve>::Decode(const Json& j, game::Curve& out, DecodeContext& ctx) {
  platform::Decode(j, out.keys, ctx);
  for (size_t i = 1; i < out.keys.size(); ++i) {
    // Equal times pass and make a step in the curve.
    if (out.keys[i].x < out.keys[i - 1].x) {
      PathScope scope(ctx, i);
      ctx.Fail("keys sorted by time");
    }
  }
}
