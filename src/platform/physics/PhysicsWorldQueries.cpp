// Overlap and ray queries. Both first sync the world, so they see transforms moved by code
// in this very frame, and filter by the layer of each collider's own object.
#include <algorithm>
#include <cmath>
#include <utility>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BodyState.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTags.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeState.h"

namespace platform {
namespace {

bool InMask(const ShapeState& s, unsigned mask) {
  const int layer = s.collider->gameObject()->layer;
  return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// Whether any collider of a Bullet object is on a masked layer: the others are skipped
// before the costly shape tests.
bool AnyInMask(const btBroadphaseProxy* proxy, unsigned mask) {
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const btCollisionShape* shape = o->getCollisionShape();
  if (shape && shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      const auto* s = static_cast<const ShapeState*>(compound->getChildShape(i)->getUserPointer());
      if (s && InMask(*s, mask)) return true;
    }
    return false;
  }
  const ShapeState* s = ShapeOf(*o, -1);
  return s && InMask(*s, mask);
}

// Every Bullet filter is opened (group and mask all bits); layers are tested per collider.
void OpenFilter(int& group, int& mask) {
  group = -1;
  mask = -1;
}

class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const btCollisionObject& probe, unsigned mask) : probe_(probe), mask_(mask) {
    OpenFilter(m_collisionFilterGroup, m_collisionFilterMask);
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return AnyInMask(proxy, mask_); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet also reports near misses at a positive distance.
    if (cp.getDistance() > 0.0f) return 0.0f;
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == &probe_ ? w1 : w0;
    // The wrapper carries the primitive itself, also for a child of a compound.
    auto* s = static_cast<ShapeState*>(other->getCollisionShape()->getUserPointer());
    if (s && InMask(*s, mask_)) found.push_back(s);
    return 0.0f;
  }
  std::vector<ShapeState*> found;

 private:
  const btCollisionObject& probe_;
  unsigned mask_;
};

class ClosestHit : public btCollisionWorld::RayResultCallback {
 public:
  explicit ClosestHit(unsigned mask) : mask_(mask) {
    OpenFilter(m_collisionFilterGroup, m_collisionFilterMask);
    // The default sub-simplex cast misses round surfaces by millimetres.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return AnyInMask(proxy, mask_); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Compounds report the child in the triangle index.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ShapeState* s = ShapeOf(*r.m_collisionObject, child);
    if (!s || !InMask(*s, mask_)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    shape = s;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  ShapeState* shape = nullptr;
  btVector3 normal{0, 0, 0};

 private:
  unsigned mask_;
};

// Where a ray from `from` to `to` (in the box's frame) first enters a box of the given half
// extents, as a fraction of the way, with the face it crosses. False when it misses, or when it
// starts inside or on the box.
bool EnterBox(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& fraction,
              btVector3& normal) {
  const btVector3 d = to - from;
  btScalar enter = 0.0f, leave = 1.0f;
  int face = -1;
  for (int axis = 0; axis < 3; ++axis) {
    if (d[axis] == 0.0f) {
      if (from[axis] <= -half[axis] || from[axis] >= half[axis]) return false;
      continue;
    }
    btScalar t0 = (-half[axis] - from[axis]) / d[axis];
    btScalar t1 = (half[axis] - from[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      face = axis;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  if (face < 0) return false;
  normal = btVector3(0, 0, 0);
  normal[face] = d[face] > 0.0f ? -1.0f : 1.0f;
  fraction = enter;
  return true;
}

bool Inside(const btVector3& p, const btVector3& half) {
  return std::abs(p.x()) <= half.x() && std::abs(p.y()) <= half.y() && std::abs(p.z()) <= half.z();
}

// A ray that starts in a box's collision margin (a fighter's feet resting on the ground) is
// hit where it starts, pushed out of the core it heads for, as Bullet's cast answers it; one
// that starts deeper, in the core, or heads out of the box, is not hit by it at all.
bool InSkin(const btVector3& p, const btVector3& dir, const btVector3& core, btVector3& normal) {
  if (Inside(p, core)) return false;
  const btVector3 nearest(std::clamp(p.x(), -core.x(), core.x()), std::clamp(p.y(), -core.y(), core.y()),
                          std::clamp(p.z(), -core.z(), core.z()));
  normal = (p - nearest).normalized();
  return normal.dot(dir) < 0.0f;
}

// Where a ray from `from` to `to` (world) meets a lone box object, as a fraction of the way,
// with the world normal of the face it crosses.
bool MeetBox(const btVector3& from, const btVector3& to, const btCollisionObject& o, const btBoxShape& box,
             btScalar& fraction, btVector3& normal) {
  const btTransform& pose = o.getWorldTransform();
  const btTransform toLocal = pose.inverse();
  const btVector3 a = toLocal * from, b = toLocal * to;
  const btVector3 half = box.getHalfExtentsWithMargin();
  btVector3 local;
  if (Inside(a, half)) {
    if (!InSkin(a, b - a, box.getHalfExtentsWithoutMargin(), local)) return false;
    fraction = 0.0f;
  } else if (!EnterBox(a, b, half, fraction, local)) {
    return false;
  }
  normal = pose.getBasis() * local;
  return true;
}

void Report(ClosestHit& result, const btCollisionObject& o, btScalar fraction, const btVector3& normal) {
  btCollisionWorld::LocalRayResult hit(&o, nullptr, normal, fraction);
  result.addSingleResult(hit, true);
}

// Bullet's own ray walk over the broadphase, with one change: a lone box is met by an exact slab
// test instead of the iterative convex cast, which stops up to a millimetre short of the face
// and cost most of a fighter's ground probe (the street's ground is one box). Any other shape
// goes through Bullet's cast as before.
class RayWalk : public btBroadphaseRayCallback {
 public:
  RayWalk(const btVector3& from, const btVector3& to, ClosestHit& result)
      : from_(btQuaternion::getIdentity(), from), to_(btQuaternion::getIdentity(), to), result_(result) {
    const btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f ? 1 : 0;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (result_.m_closestHitFraction == 0.0f) return false;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!result_.needsCollision(o->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      btScalar fraction = 1.0f;
      btVector3 normal;
      if (MeetBox(from_.getOrigin(), to_.getOrigin(), *o, static_cast<const btBoxShape&>(*shape), fraction, normal) &&
          fraction < result_.m_closestHitFraction) {
        Report(result_, *o, fraction, normal);
      }
    } else {
      btCollisionWorld::rayTestSingle(from_, to_, o, shape, o->getWorldTransform(), result_);
    }
    return true;
  }

 private:
  btTransform from_, to_;
  ClosestHit& result_;
};

// The walk above answers with the first box it meets at the nearest point; when the boxes on
// the ray's layers are few, testing each of them finds that box without the walk. Every box the
// ray meets lies inside the broadphase box the walk tests, so both see the same hits. Only two
// boxes met at the very same point would leave the choice to the walk's order: then, and for
// any other shape, it is false and the walk decides.
bool MeetNearestBox(const btVector3& from, const btVector3& to, const RayTargets::List& targets, ClosestHit& result) {
  if (!targets.loneBoxes) return false;
  const btCollisionObject* nearest = nullptr;
  btScalar best = 1.0f;
  btVector3 bestNormal(0, 0, 0);
  bool tie = false;
  for (const btCollisionObject* o : targets.objects) {
    btScalar fraction = 1.0f;
    btVector3 normal;
    if (!MeetBox(from, to, *o, static_cast<const btBoxShape&>(*o->getCollisionShape()), fraction, normal)) continue;
    if (fraction < best) {
      nearest = o;
      best = fraction;
      bestNormal = normal;
      tie = false;
    } else if (nearest && fraction == best) {
      tie = true;
    }
  }
  if (tie) return false;
  if (nearest) Report(result, *nearest, best, bestNormal);
  return true;
}

}  // namespace

void PhysicsWorld::RefreshAabbs() {
  // Bullet refreshes the boxes of moving bodies at the start of a step; after it they lag
  // one step behind the bodies.
  if (!aabbsStale_) return;
  world_->updateAabbs();
  aabbsStale_ = false;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                                unsigned layerMask) {
  Sync(layerMask);
  RefreshAabbs();
  const Vec3 half = glm::max(glm::abs(halfExtents), Vec3(1e-4f));
  btBoxShape box(ToBt(half));
  box.setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
  btCollisionObject probe;
  probe.setCollisionShape(&box);
  probe.setWorldTransform(ToBt(center, glm::normalize(rotation)));
  OverlapCollector collector(probe, layerMask);
  world_->contactTest(&probe, collector);

  std::vector<ShapeState*>& found = collector.found;
  std::sort(found.begin(), found.end(), [](const ShapeState* a, const ShapeState* b) { return a->serial < b->serial; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::vector<Collider*> out;
  out.reserve(found.size());
  for (ShapeState* s : found) out.push_back(s->collider);
  return out;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, unsigned layerMask,
                           RaycastHit* hit) {
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance > 0.0f)) return false;
  Sync(layerMask);
  RefreshAabbs();
  const Vec3 dir = direction / length;
  const btVector3 from = ToBt(origin);
  // A ray "to infinity" stops where the world ends, so that the hit fraction keeps its precision.
  btVector3 worldMin, worldMax;
  broadphase_->getBroadphaseAabb(worldMin, worldMax);
  const Vec3 farthest = glm::max(glm::abs(ToGlm(worldMin) - origin), glm::abs(ToGlm(worldMax) - origin));
  const float reach = glm::length(farthest) + 1.0f;
  const float rayLength = std::min(maxDistance, reach);
  const RayCache::Ray ray{origin, dir, rayLength, layerMask};
  const RayCache::Answer* cached = rays_.Find(ray);
  RayCache::Answer answer;
  if (cached) {
    answer = *cached;
  } else {
    const btVector3 to = ToBt(origin + dir * rayLength);
    ClosestHit closest(layerMask);
    if (!MeetNearestBox(from, to, rayTargets_.For(layerMask, *world_, worldVersion_), closest)) {
      RayWalk walk(from, to, closest);
      broadphase_->rayTest(from, to, walk);
    }
    answer = RayCache::Answer{closest.shape, closest.m_closestHitFraction, ToGlm(closest.normal)};
    rays_.Store(ray, answer);
  }
  if (!answer.shape) return false;
  if (hit) {
    hit->distance = rayLength * answer.fraction;
    hit->point = origin + dir * hit->distance;
    hit->normal = glm::normalize(answer.normal);
    hit->collider = answer.shape->collider;
    hit->rigidbody = answer.shape->owner ? answer.shape->owner->rigidbody : nullptr;
  }
  return true;
}

unsigned PhysicsWorld::LayersOf(const ShapeState& s) {
  auto bit = [](int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; };
  return bit(s.layer) | bit(s.collider->gameObject()->layer);
}

void PhysicsWorld::Touched(const BodyState& b) { rays_.Touch(b.rayLayers); }

unsigned PhysicsWorld::LayersOf(const BodyState& b) {
  unsigned layers = 0;
  for (auto* list : {&b.solids, &b.triggers}) {
    for (const ShapeState* s : *list) layers |= LayersOf(*s);
  }
  const int own[] = {b.layer, b.rigidbody->gameObject()->layer};
  for (int layer : own) layers |= layer >= 0 && layer < 32 ? 1u << layer : 0u;
  return layers;
}

}  // namespace platform
