/*
 * Awake hands the required rig path to BuildRig, which hangs the bones under this object.
 */
#include "platform/anim/RigBuilder.h"
#include "platform/assets/Fields.h"

#include "platform/anim/Rig.h"

namespace platform {

void RigBuilder::DescribeFields(Fields<RigBuilder>& f) { f.Required("rig", &RigBuilder::rig); }

void RigBuilder::Awake() { BuildRig(gameObject(), rig); }

}  // namespace platform
