/*
 * Lists the collision objects that carry a collider on a ray's layers, one list per layer mask. A
 * list is reused while the world version and the count of layer changes both equal those it was
 * built with; otherwise it is rebuilt from the world's object array. The returned reference points
 * into the table, so a later call may refill it.
 */
#include "platform/physics/RayTargets.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectLayer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ShapeState.h"

namespace platform {
namespace {

bool InMask(const btCollisionShape* shape, unsigned mask) {
  const auto* s = shape ? static_cast<const ShapeState*>(shape->getUserPointer()) : nullptr;
  if (!s) return false;
  const int layer = s->collider->gameObject()->layer;
  return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// Whether any collider of the object is on one of the layers (as the broadphase walk asks).
bool Carries(const btCollisionObject& o, unsigned mask) {
  const btCollisionShape* shape = o.getCollisionShape();
  if (shape && shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      if (InMask(compound->getChildShape(i), mask)) return true;
    }
    return false;
  }
  return InMask(shape, mask);
}

}  // namespace

const RayTargets::List& RayTargets::For(unsigned layerMask, const btCollisionWorld& world,
                                        unsigned long long worldVersion) {
  const unsigned long long layerChanges = ObjectLayer::changeCount();
  Entry* entry = nullptr;
  for (Entry& e : entries_) {
    if (e.filled && e.list.layerMask == layerMask) entry = &e;
  }
  if (entry && entry->worldVersion == worldVersion && entry->layerChanges == layerChanges) return entry->list;
  // A stale entry for the same mask is refilled in place, so no mask takes two slots and next_
  // moves only for a new mask.
  if (!entry) {
    entry = &entries_[next_];
    next_ = (next_ + 1) % kEntries;
  }
  entry->filled = true;
  entry->worldVersion = worldVersion;
  entry->layerChanges = layerChanges;
  List& list = entry->list;
  list.layerMask = layerMask;
  list.objects.clear();
  list.loneBoxes = true;
  const btCollisionObjectArray& objects = world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const btCollisionObject* o = objects[i];
    if (!Carries(*o, layerMask)) continue;
    list.objects.push_back(o);
    // MeetNearestBox casts to btBoxShape on the strength of this flag, so a compound clears it
    // even with a single box child. An empty list leaves it true.
    if (o->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) list.loneBoxes = false;
  }
  return list;
}

}  // namespace platform
