#pragma once
// What a Bullet object or primitive stands for: user pointers lead back to our records.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/BodyState.h"
#include "platform/physics/ShapeState.h"

namespace platform {

enum : int { kBodyTag = 1, kShapeTag = 2 };

// A body's own Bullet object.
inline void SetTag(btCollisionObject& o, BodyState& b) {
  o.setUserPointer(&b);
  o.setUserIndex(kBodyTag);
}
// A static collider's object or a trigger's proxy.
inline void SetTag(btCollisionObject& o, ShapeState& s) {
  o.setUserPointer(&s);
  o.setUserIndex(kShapeTag);
}

// The body an object belongs to (a body's trigger proxies belong to it too); null if static.
inline const BodyState* TagOwner(const btCollisionObject& o) {
  if (o.getUserIndex() == kBodyTag) return static_cast<const BodyState*>(o.getUserPointer());
  if (o.getUserIndex() == kShapeTag) return static_cast<const ShapeState*>(o.getUserPointer())->owner;
  return nullptr;
}

// The collider behind a primitive: child `index` of a compound, else the object's own shape.
inline ShapeState* ShapeOf(const btCollisionObject& o, int index) {
  const btCollisionShape* shape = o.getCollisionShape();
  if (shape && shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (index < 0 || index >= compound->getNumChildShapes()) return nullptr;
    shape = compound->getChildShape(index);
  }
  return shape ? static_cast<ShapeState*>(shape->getUserPointer()) : nullptr;
}

}  // namespace platform
