#include "platform/anim/AnimationClipRef.h"
#include <nlohmann/json.hpp>
#include "platform/assets/Fields.h"

#include "platform/anim/AnimationClip.h"
#include "platform/assets/Resources.h"

namespace platform {

void Codec<AnimationClipRef>::Decode(const Json& j, AnimationClipRef& out, DecodeContext& ctx) {
  if (j.is_null()) {
    out.path.clear();
    return;
  }
  if (!j.is_string()) ctx.Fail(std::string("a clip path such as \"Fighter/Jab\", or null; found ") + JsonTypeName(j));
  out.path = j.get<std::string>();
  if (out.path.empty() || !ctx.resources()) return;
  const std::string file = AnimationClip::FileFor(out.path);
  if (!ctx.resources()->FileExists(file)) ctx.Fail("an existing clip (assets/" + file + " is missing)");
}

}  // namespace platform
