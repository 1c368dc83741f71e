// Contact begin and end: the touching collider pairs after each step, diffed against the
// pairs of the step before, in a stable order (collider serials), so that runs repeat.
#include <algorithm>
#include <iterator>

#include "platform/core/Component.h"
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

// Points further apart than this are Bullet's look-ahead, not a touch.
constexpr float kTouchDistance = 0.01f;

GameObject* ObjectOf(const ShapeState& s) {
  return s.owner ? s.owner->rigidbody->gameObject() : s.collider->gameObject();
}

// The other's velocity minus ours as they approached: the larger of the relative velocities
// before this step and before the one before it (a touch seen at the end of a step may have
// been stopped by the solver one step earlier).
Vec3 ApproachVelocity(const ShapeState& self, const ShapeState& other) {
  auto velocity = [](const ShapeState& s, int i) { return s.owner ? s.owner->approach[i] : Vec3(0.0f); };
  const Vec3 now = velocity(other, 0) - velocity(self, 0);
  const Vec3 before = velocity(other, 1) - velocity(self, 1);
  return glm::dot(before, before) > glm::dot(now, now) ? before : now;
}

}  // namespace

void PhysicsWorld::CollectTouching(std::vector<ContactPair>& out) const {
  out.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      if (p.getDistance() > kTouchDistance) continue;
      // Every point of one manifold joins the same two primitives.
      ShapeState* a = ShapeOf(*m->getBody0(), p.m_index0);
      ShapeState* b = ShapeOf(*m->getBody1(), p.m_index1);
      if (a && b && a != b) {
        if (b->serial < a->serial) std::swap(a, b);
        out.push_back({a->serial, b->serial, a, b});
      }
      break;
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

void PhysicsWorld::UpdateContacts() {
  std::vector<ContactPair> now;
  CollectTouching(now);
  std::vector<ContactPair> ended;
  std::vector<ContactPair> began;
  std::set_difference(contacts_.begin(), contacts_.end(), now.begin(), now.end(), std::back_inserter(ended));
  std::set_difference(now.begin(), now.end(), contacts_.begin(), contacts_.end(), std::back_inserter(began));
  if (ended.empty() && began.empty()) {
    contacts_.swap(now);
    return;
  }
  // The events are made while every shape in them is certainly alive; the handlers may
  // then remove colliders.
  std::vector<ContactEvent> events;
  for (const ContactPair& p : ended) {
    events.push_back(MakeEvent(p, true, false));
    events.push_back(MakeEvent(p, false, false));
  }
  for (const ContactPair& p : began) {
    events.push_back(MakeEvent(p, true, true));
    events.push_back(MakeEvent(p, false, true));
  }
  contacts_.swap(now);
  Deliver(events);
}

std::vector<PhysicsWorld::ContactEvent> PhysicsWorld::EndContactsOf(const std::vector<ShapeState*>& shapes) {
  std::vector<ContactEvent> events;
  std::vector<ContactPair> kept;
  for (const ContactPair& p : contacts_) {
    const bool involved = std::find_if(shapes.begin(), shapes.end(),
                                       [&p](const ShapeState* s) { return s == p.sa || s == p.sb; }) != shapes.end();
    if (!involved) {
      kept.push_back(p);
      continue;
    }
    events.push_back(MakeEvent(p, true, false));
    events.push_back(MakeEvent(p, false, false));
  }
  // Bodies resting on what goes would otherwise sleep on in the air.
  WakeTouching(shapes);
  contacts_.swap(kept);
  return events;
}

PhysicsWorld::ContactEvent PhysicsWorld::MakeEvent(const ContactPair& pair, bool towardsA, bool enter) const {
  const ShapeState& self = towardsA ? *pair.sa : *pair.sb;
  const ShapeState& other = towardsA ? *pair.sb : *pair.sa;
  ContactEvent e;
  e.receiver = ObjectOf(self);
  e.collision.collider = other.collider;
  e.collision.gameObject = ObjectOf(other);
  e.collision.layer = e.collision.gameObject->layer;
  e.collision.relativeVelocity = ApproachVelocity(self, other);
  e.pair = {pair.a, pair.b, nullptr, nullptr};
  e.enter = enter;
  return e;
}

bool PhysicsWorld::StillTouching(const ContactPair& pair) const {
  return std::binary_search(contacts_.begin(), contacts_.end(), pair);
}

void PhysicsWorld::Deliver(const std::vector<ContactEvent>& events) {
  for (const ContactEvent& e : events) {
    // A handler may have removed a collider of a pair that had only just begun.
    if (e.enter && !StillTouching(e.pair)) continue;
    GameObject* o = e.receiver;
    if (!o || o->destroyPending() || !o->activeInHierarchy()) continue;
    // A copy: handlers may add components.
    const std::vector<Component*> targets = o->GetComponents<Component>();
    for (Component* c : targets) {
      if (!c->isActiveAndEnabled()) continue;
      if (e.enter) {
        c->OnCollisionEnter(e.collision);
      } else {
        c->OnCollisionExit(e.collision);
      }
    }
  }
}

}  // namespace platform
