#pragma once
// Key codes in designer data, by the names input scripts use ("Z", "Space", "Left", ...).
#include "platform/assets/Codec.h"
#include "platform/input/KeyCode.h"

namespace platform {

template <>
struct Codec<KeyCode> {
  static void Decode(const Json& j, KeyCode& out, DecodeContext& ctx) {
    if (j.is_string()) {
      if (auto key = KeyFromName(j.get<std::string>())) {
        out = *key;
        return;
      }
    }
    ctx.Fail("a key name (\"Z\", \"X\", \"C\", \"V\", \"P\", \"Space\", \"Escape\", \"Left\", \"Right\", \"Up\", \"Down\")");
  }
};

}  // namespace platform
