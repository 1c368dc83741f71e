/*
 * Evaluates a glide at a clamped position and reads one from JSON, where a lone number sets both
 * ends.
 */
#include "platform/audio/SweepRange.h"
#include <nlohmann/json.hpp>
#include "platform/assets/Fields.h"

#include <algorithm>
#include <cmath>

namespace platform {

float SweepRange::At(float u) const {
  u = std::clamp(u, 0.0f, 1.0f);
  if (from == to) return from;
  // Equal ratios per step: 100 to 400 gives 200 at u = 0.5, where the linear line below would give
  // 250.
  if (from > 0.0f && to > 0.0f) return from * std::pow(to / from, u);
  return from + (to - from) * u;
}

void Codec<SweepRange>::Decode(const Json& j, SweepRange& out, DecodeContext& ctx) {
  if (j.is_number()) {
    out.from = out.to = j.get<float>();
    return;
  }
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    out.from = j[0].get<float>();
    out.to = j[1].get<float>();
    return;
  }
  ctx.Fail(std::string("a number or [from, to], found ") + JsonTypeName(j));
}

}  // namespace platform
