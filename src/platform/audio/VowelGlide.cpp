/*
 * Reads a vowel glide from JSON: a two-element array fills each end separately, a single string
 * fills one end and is copied to the other.
 */
#include "platform/audio/VowelGlide.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/assets/Codec.h"

namespace platform {

void Codec<VowelGlide>::Decode(const Json& j, VowelGlide& out, DecodeContext& ctx) {
  if (j.is_array() && j.size() == 2) {
    {
      // The inner block closes this scope before index 1 opens, so the two never nest.
      PathScope first(ctx, size_t{0});
      platform::Decode(j[0], out.from, ctx);
    }
    PathScope second(ctx, size_t{1});
    platform::Decode(j[1], out.to, ctx);
    return;
  }
  if (!j.is_string()) ctx.Fail(std::string("a vowel, or [from, to], found ") + JsonTypeName(j));
  platform::Decode(j, out.from, ctx);
  out.to = out.from;
}

}  // namespace platform
