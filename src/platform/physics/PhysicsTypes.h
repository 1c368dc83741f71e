#pragma once
// Registration of the physics components and the layer collision matrix.
#include "platform/assets/CodecFwd.h"

namespace platform {

void RegisterPhysicsTypes();
// Reads the "ignore" pairs of assets/physics.json (the layer collision matrix).
void ConfigurePhysics(const Json& physicsDoc);

}  // namespace platform
