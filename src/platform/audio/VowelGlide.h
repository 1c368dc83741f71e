#pragma once
// The vowel of a voice layer: one vowel ("a"), or a glide from one to another (["a", "uh"]).
#include "platform/assets/CodecFwd.h"
#include "platform/audio/SynthEnums.h"

namespace platform {

struct VowelGlide {
  Vowel from = Vowel::Uh;
  Vowel to = Vowel::Uh;
};

template <>
struct Codec<VowelGlide> {
  static void Decode(const Json& j, VowelGlide& out, DecodeContext& ctx);
};

}  // namespace platform
