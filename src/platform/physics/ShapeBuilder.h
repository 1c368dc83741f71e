#pragma once
// Bullet primitives for our colliders.
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/ShapeState.h"

namespace platform {

class Collider;

ShapeDesc Describe(const Collider& collider);
// The primitive, centred on the collider's centre, sized for the object's world scale.
std::unique_ptr<btCollisionShape> BuildPrimitive(const ShapeDesc& desc, const Vec3& scale);
// Volume of the scaled shape, to weigh the centre of mass of several colliders.
float Volume(const ShapeDesc& desc, const Vec3& scale);

}  // namespace platform
