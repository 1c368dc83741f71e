/*
 * Decodes a sprite reference from JSON, taking null as the empty name and checking each string
 * against the atlas's current list, so sprites added by code must be registered before data that
 * names them is decoded.
 */
#include "platform/ui/Sprite.h"
#include <nlohmann/json.hpp>
#include "platform/assets/Fields.h"

#include "platform/ui/SpriteAtlas.h"

namespace platform {

void Codec<Sprite>::Decode(const Json& j, Sprite& out, DecodeContext& ctx) {
  if (j.is_null()) {
    out.name.clear();
    return;
  }
  if (!j.is_string()) ctx.Fail(std::string("a sprite name, found ") + JsonTypeName(j));
  const std::string name = j.get<std::string>();
  if (!SpriteAtlas::Get().Find(name)) {
    std::string known;
    for (const SpriteInfo& s : SpriteAtlas::Get().sprites()) known += (known.empty() ? "\"" : ", \"") + s.name + "\"";
    ctx.Fail("a known sprite name (" + known + "), found \"" + name + "\"");
  }
  out.name = name;
}

}  // namespace platform
