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
  Resources& resources = *ctx.resources();
  if (!resources.FileExists(file)) ctx.Fail("an existing clip (assets/" + file + " is missing)");
  // Clips are read when a state first plays, in the middle of a fight; a clip that cannot be
  // read must stop the load instead.
  if (resources.Checked("clip " + file)) return;
  AnimationClip::Parse(resources.LoadJson(file), out.path, file);
  resources.MarkChecked("clip " + file);
}

}  // namespace platform
