#pragma once
// The physics layer's record of one enabled rigid body in a world.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace platform {

class Rigidbody;
class Transform;
struct ShapeState;

class PhysicsWorld;

struct BodyState {
  PhysicsWorld* world = nullptr;
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btRigidBody> body;
  // Holds several solids, or one turned against the body; empty while the body has none.
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ShapeState*> solids;    // colliders that push, in creation order
  std::vector<ShapeState*> triggers;  // each follows the body as its own proxy object
  // The body's centre of mass in its object's frame (world units): Bullet's body frame sits
  // there, the object's origin is offset from it.
  Vec3 centerOfMass{0.0f};
  bool shapeDirty = true;
  bool kinematic = false;
  bool inWorld = false;
  // The object's transform chain and world pose as last written or read.
  unsigned long long fingerprint = 0;
  Vec3 position{0.0f};
  Quat rotation = Identity();
  Vec3 scale{1.0f};
  int layer = 0;
  // The root of the body's tree and its tree's change count at the last sync.
  const Transform* root = nullptr;
  unsigned long long rootVersion = 0;
  // The layers of the body and its colliders, whose ray answers its moves may change.
  unsigned rayLayers = ~0u;
  // Linear velocity before this step and before the previous one: contacts report the
  // approach speed, which the solver has already taken away by the time a touch is seen.
  Vec3 approach[2] = {Vec3(0.0f), Vec3(0.0f)};
};

}  // namespace platform
