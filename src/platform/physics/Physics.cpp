/*
 * Forwards static calls to where the state lives: queries go to the PhysicsWorld of the active
 * scene, layer settings to the one static matrix, and gravity is a constant.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {
// Looked up anew for each query, so a query made after a scene change reaches the new scene's
// world.
PhysicsWorld& ActiveWorld() { return Engine::Current().activeScene().System<PhysicsWorld>(); }
}  // namespace

std::vector<Collider*> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                           unsigned layerMask) {
  return ActiveWorld().OverlapBox(center, halfExtents, rotation, layerMask);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, unsigned layerMask,
                      RaycastHit& hit) {
  return ActiveWorld().Raycast(origin, direction, maxDistance, layerMask, &hit);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, unsigned layerMask) {
  // The null pointer stands for no hit details wanted; only the yes or no comes back.
  return ActiveWorld().Raycast(origin, direction, maxDistance, layerMask, nullptr);
}

// Not limited to the active scene, since the matrix is static.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { LayerCollisionMatrix::Ignore(a, b, ignore); }

bool Physics::GetIgnoreLayerCollision(int a, int b) { return LayerCollisionMatrix::Ignored(a, b); }

Vec3 Physics::gravity() { return Vec3(0.0f, -9.81f, 0.0f); }

}  // namespace platform
