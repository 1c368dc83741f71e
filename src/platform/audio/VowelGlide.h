#pragma once
// The vowel of a voice layer: one vowel ("a"), or a glide from one to another (["a", "uh"]).
#include "platform/assets/Codec.h"
#include "platform/audio/SynthEnums.h"

namespace platform {

struct VowelGlide {
  Vowel from = Vowel::Uh;
  Vowel to = Vowel::Uh;
};

template <>
struct Codec<VowelGlide> {
  static void Decode(const Json& j, VowelGlide& out, DecodeContext& ctx) {
    if (j.is_array() && j.size() == 2) {
      {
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
};

}  // namespace platform
