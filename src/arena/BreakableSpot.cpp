/*
 * Checks a spot's template path when its fields are validated, then on Start spawns that template
 * at the spot's own position and rotation and keeps the BreakableObj found on it.
 */
#include "arena/BreakableSpot.h"

#include "arena/BreakableObj.h"
#include "platform/assets/DecodeContext.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

void BreakableSpot::DescribeFields(platform::Fields<BreakableSpot>& f) {
  f.Required("_object", &BreakableSpot::_object);
}

void BreakableSpot::ValidateFields(platform::DecodeContext& ctx) const {
  // The length test turns down the bare folder: "Breakables/" has the prefix but names nothing,
  // while "Breakables/Barrel" passes.
  const bool inFolder = _object.starts_with(kFolder) && _object.size() > std::string(kFolder).size();
  // Without resources in the context the template can't be looked up, so the form of the path is
  // enough.
  if (inFolder && (!ctx.resources() || ctx.resources()->TemplateExists(_object))) return;
  platform::PathScope scope(ctx, "_object");
  ctx.Fail(std::string("the path of a breakable object's template in \"") + kFolder + "\" (e.g. \"" + kFolder +
           "Barrel\")");
}

void BreakableSpot::Start() {
  platform::GameObject* o = platform::Resources::Spawn(_object, transform()->position(), transform()->rotation());
  _placed = o->GetComponent<BreakableObj>();
}

}  // namespace game
