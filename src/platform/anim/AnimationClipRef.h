#pragma once
// A reference to a clip asset by path ("Fighter/Jab" → assets/anim/clips/Fighter/Jab.json).
// Empty means none. Designer values are checked to name an existing clip at load.
#include <string>

#include "platform/assets/CodecFwd.h"

namespace platform {

struct AnimationClipRef {
  std::string path;
  bool valid() const { return !path.empty(); }
  bool operator==(const AnimationClipRef&) const = default;
};

template <>
struct Codec<AnimationClipRef> {
  static void Decode(const Json& j, AnimationClipRef& out, DecodeContext& ctx);
};

}  // namespace platform
