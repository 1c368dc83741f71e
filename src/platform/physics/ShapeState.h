#pragma once
// The physics layer's record of one enabled collider in a world.
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace platform {

class Collider;
class Transform;
struct BodyState;

// What a collider's designer values say about its shape; a change rebuilds it.
struct ShapeDesc {
  int kind = 0;  // 0 box, 1 capsule, 2 sphere
  Vec3 center{0.0f};
  Vec3 size{0.0f};
  float radius = 0.0f;
  float height = 0.0f;
  int direction = 1;
  bool trigger = false;
  bool operator==(const ShapeDesc&) const = default;
};

class PhysicsWorld;

struct ShapeState {
  PhysicsWorld* world = nullptr;
  Collider* collider = nullptr;
  unsigned long long serial = 0;
  // The body whose shape this collider is part of; null for a static collider.
  BodyState* owner = nullptr;
  ShapeDesc desc;
  Vec3 scale{1.0f};                         // of the collider's object, when built
  std::unique_ptr<btCollisionShape> shape;  // the primitive; its user pointer is this record
  // A static collider's own object, or a trigger's proxy that follows its body.
  std::unique_ptr<btRigidBody> object;
  // Pose in the owner's body frame (solids and triggers of a body).
  btTransform local = btTransform::getIdentity();
  // For a static collider: its object's transform chain and world pose at the last sync.
  unsigned long long fingerprint = 0;
  Vec3 position{0.0f};
  Quat rotation = Identity();
  // For a shape of a body: the transforms between the collider's object and the body's.
  unsigned long long subFingerprint = 0;
  // The chain of parents when the owner was last looked up: a new parent may mean a new owner.
  unsigned long long lineage = 0;
  int layer = 0;
  // For a static collider: the root of its tree and its tree's change count at the last sync.
  const Transform* root = nullptr;
  unsigned long long rootVersion = 0;
  bool needsBuild = true;  // static object (re)built at the next sync
};

}  // namespace platform
