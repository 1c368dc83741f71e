#pragma once
// Key codes in designer data, by the names input scripts use ("Z", "Space", "Left", ...).
#include "platform/assets/CodecFwd.h"
#include "platform/input/KeyCode.h"

namespace platform {

template <>
struct Codec<KeyCode> {
  static void Decode(const Json& j, KeyCode& out, DecodeContext& ctx);
};

}  // namespace platform
