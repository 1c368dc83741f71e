#include "platform/physics/PhysicsTypes.h"

namespace platform {

void RegisterPhysicsTypes() {}
void ConfigurePhysics(const Json&) {}

}  // namespace platform
