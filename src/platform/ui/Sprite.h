#pragma once
// A picture by name, drawn by code into the sprite atlas at start-up (we ship no image
// files). "" is a plain white rectangle. Designer data names sprites as strings; an unknown
// name is a load error that lists the known ones.
#include <string>

#include "platform/assets/CodecFwd.h"

namespace platform {

struct Sprite {
  std::string name;
  bool operator==(const Sprite&) const = default;
};

template <>
struct Codec<Sprite> {
  static void Decode(const Json& j, Sprite& out, DecodeContext& ctx);
};

}  // namespace platform
