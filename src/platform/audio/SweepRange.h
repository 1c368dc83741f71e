#pragma once
// A value that glides from one end to the other over a layer: a frequency, a cutoff, a pitch.
// Designers write a single number for a constant, or [from, to].
#include "platform/assets/CodecFwd.h"

namespace platform {

struct SweepRange {
  float from = 0.0f;
  float to = 0.0f;

  // u in [0, 1]. Frequencies glide exponentially (equal steps in pitch), which is how a
  // falling thump or a rising whistle sounds natural; a range through zero glides linearly.
  float At(float u) const;
  float Max() const { return from > to ? from : to; }
  float Min() const { return from < to ? from : to; }
  SweepRange Scaled(float k) const { return {from * k, to * k}; }
};

template <>
struct Codec<SweepRange> {
  static void Decode(const Json& j, SweepRange& out, DecodeContext& ctx);
};

}  // namespace platform
