/*
 * Turns a JSON string into a KeyCode through KeyFromName; a non-string or an unknown name reaches
 * ctx.Fail with out still untouched.
 */
#include "platform/input/KeyCodeCodec.h"
#include <nlohmann/json.hpp>
#include "platform/assets/Fields.h"

#include "platform/assets/Codec.h"

namespace platform {

void Codec<KeyCode>::Decode(const Json& j, KeyCode& out, DecodeContext& ctx) {
  if (j.is_string()) {
    if (auto key = KeyFromName(j.get<std::string>())) {
      out = *key;
      return;
    }
  }
  ctx.Fail(
      "a key name (\"Z\", \"X\", \"C\", \"V\", \"P\", \"Space\", \"Escape\", \"Enter\", \"Left\", \"Right\", \"Up\", "
      "\"Down\")");
}

}  // namespace platform
