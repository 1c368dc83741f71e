/*
 * Decodes a designer's colour ramp from JSON and evaluates it. Decode enforces the range and order
 * of the keys, and Evaluate relies on that order to find the segment around t in one forward scan.
 */
#include "platform/ui/ColorGradient.h"

#include <nlohmann/json.hpp>

#include "platform/assets/Codec.h"

namespace platform {

namespace {

Color Mix(const Color& a, const Color& b, float f) {
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

void DecodeKey(const Json& j, ColorGradient::Key& key, DecodeContext& ctx) {
  if (!j.is_array() || j.size() != 2) ctx.Fail("a key [t, colour]");
  {
    // Each element gets its own path scope, so an error names the time or the colour.
    PathScope scope(ctx, size_t{0});
    Codec<float>::Decode(j[0], key.time, ctx);
    if (key.time < 0.0f || key.time > 1.0f) ctx.Fail("a time in [0, 1]");
  }
  PathScope scope(ctx, size_t{1});
  Codec<Color>::Decode(j[1], key.color, ctx);
}

}  // namespace

Color ColorGradient::Evaluate(float t) const {
  if (keys.empty()) return Color::White();
  if (t <= keys.front().time) return keys.front().color;
  // Keys at 0 and 0.5 with t = 0.25 blend half and half. Two keys at the same time make a hard
  // step: t equal to that time takes the first one's colour, and anything above it starts from the
  // second.
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (t <= b.time) {
      const float span = b.time - a.time;
      return span > 0.0f ? Mix(a.color, b.color, (t - a.time) / span) : b.color;
    }
  }
  return keys.back().color;
}

void Codec<ColorGradient>::Decode(const Json& j, ColorGradient& out, DecodeContext& ctx) {
  if (!j.is_array()) ctx.Fail(std::string("an array of keys [t, colour], found ") + JsonTypeName(j));
  out.keys.assign(j.size(), {});
  for (size_t i = 0; i < j.size(); ++i) {
    PathScope scope(ctx, i);
    DecodeKey(j[i], out.keys[i], ctx);
    if (i > 0 && out.keys[i].time < out.keys[i - 1].time) ctx.Fail("keys sorted by time");
  }
}

}  // namespace platform
