/*
 * Reads colour keys from data and samples them. Decode enforces ascending times, and Evaluate
 * relies on that order to stop at the first key not before `t`.
 */
#include "match/ColorGradient.h"

#include "platform/assets/Codec.h"
#include "platform/assets/DecodeContext.h"

namespace game {

namespace {
platform::Color Lerp(const platform::Color& a, const platform::Color& b, float k) {
  return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}
}  // namespace

platform::Color ColorGradient::Evaluate(float t) const {
  if (keys.empty()) return platform::Color::White();
  if (t <= keys.front().time) return keys.front().color;
  // The keys before `i` are already behind `t`, so the pair encloses it. Keys at 0.2 and 0.6 with
  // `t` 0.3 give a weight of 0.25.
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      return Lerp(keys[i - 1].color, keys[i].color, span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f);
    }
  }
  return keys.back().color;
}

}  // namespace game

namespace platform {

void Codec<game::ColorGradient>::Decode(const Json& j, game::ColorGradient& out, DecodeContext& ctx) {
  out.keys.clear();
  if (!j.is_array()) ctx.Fail("an array of [time, colour] keys");
  // Starting at zero makes the order check also reject a negative first time; equal times pass and
  // make a hard colour step.
  float last = 0.0f;
  for (size_t i = 0; i < j.size(); ++i) {
    PathScope scope(ctx, i);
    const Json& k = j[i];
    if (!k.is_array() || k.size() != 2 || !k[0].is_number()) ctx.Fail("a key [time, \"#rrggbbaa\"]");
    game::ColorKey key;
    key.time = k[0].get<float>();
    if (key.time < last || key.time > 1.0f) ctx.Fail("a time in 0..1, not before the previous key's");
    last = key.time;
    Codec<Color>::Decode(k[1], key.color, ctx);
    out.keys.push_back(key);
  }
}

}  // namespace platform
