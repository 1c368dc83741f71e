#pragma once
// Registration of the animator component (and RigBuilder) and the checks of clip,
// controller and rig assets.

namespace platform {

void RegisterAnimTypes();

}  // namespace platform
