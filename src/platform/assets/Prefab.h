#pragma once
// A reference to a template by resource path ("Shadow", "items/3Crowbar", "Levels/Level7").
// Empty means unset. Designer values are checked to name an existing template at load.
#include <string>

#include "platform/assets/CodecFwd.h"

namespace platform {

class Template;

struct Prefab {
  std::string path;
  bool valid() const { return !path.empty(); }
  // Loads (once) and returns the template; throws AssetError on bad data.
  const Template& Load() const;
  bool operator==(const Prefab&) const = default;
};

template <>
struct Codec<Prefab> {
  static void Decode(const Json& j, Prefab& out, DecodeContext& ctx);
};

}  // namespace platform
