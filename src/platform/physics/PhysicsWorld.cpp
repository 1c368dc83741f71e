// The world's life, the components joining and leaving it, and which body owns which collider.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BodyState.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/PhysicsTags.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/physics/ShapeState.h"

namespace platform {
namespace {

// Bullet asks this for every pair of overlapping boxes before it makes a contact manifold.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
    if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
    return PhysicsWorld::MayTouch(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                                  *static_cast<const btCollisionObject*>(p1->m_clientObject));
  }
};

// Bullet's default pools hold 4096 contact manifolds and pair algorithms, written through
// when made: megabytes for a street of a few dozen bodies. Past the pools Bullet takes what it
// needs from the heap, so a crowd still gets every contact.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

void InsertBySerial(std::vector<ShapeState*>& list, ShapeState* shape) {
  auto at = std::lower_bound(list.begin(), list.end(), shape,
                             [](const ShapeState* a, const ShapeState* b) { return a->serial < b->serial; });
  list.insert(at, shape);
}

}  // namespace

unsigned long long ChainFingerprint(const Transform* t, const Transform* stop) {
  unsigned long long h = 0x9E3779B97F4A7C15ull;
  for (; t && t != stop; t = t->parent()) {
    h ^= reinterpret_cast<std::uintptr_t>(t) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= t->version() * 0xBF58476D1CE4E5B9ull + (h << 6) + (h >> 2);
  }
  return h;
}

unsigned long long Lineage(const Transform* t) {
  unsigned long long h = 0xD1B54A32D192ED03ull;
  for (; t; t = t->parent()) h ^= reinterpret_cast<std::uintptr_t>(t) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

bool OrderlyRemoval(const Component& component) {
  // While a scene unloads nobody is told: its objects are going all at once.
  return !component.scene()->unloading();
}

bool PhysicsWorld::MayTouch(const btCollisionObject& a, const btCollisionObject& b) {
  const BodyState* ownerA = TagOwner(a);
  if (ownerA && ownerA == TagOwner(b)) return false;
  if (!a.isStaticOrKinematicObject() || !b.isStaticOrKinematicObject()) return true;
  const bool trigger = !a.hasContactResponse() || !b.hasContactResponse();
  return trigger && (a.isKinematicObject() || b.isKinematicObject());
}

PhysicsWorld::PhysicsWorld(Scene& scene)
    : SceneSystem(scene),
      config_(std::make_unique<btDefaultCollisionConfiguration>(SmallPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      matrixVersion_(LayerCollisionMatrix::version()) {
  world_->setGravity(ToBt(Physics::gravity()));
  // Only moving objects need their boxes refreshed each step; we refresh what code moves.
  world_->setForceUpdateAllAabbs(false);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
  // Whatever is still registered belongs to objects that moved to another scene (objects of
  // this scene left in their disable hooks): hand them over to that scene's world.
  std::vector<Rigidbody*> movedBodies;
  std::vector<Collider*> movedColliders;
  for (auto& b : bodies_) movedBodies.push_back(b->rigidbody);
  for (auto& s : shapes_) movedColliders.push_back(s->collider);
  contacts_.clear();
  for (auto& b : bodies_) {
    RemoveFromBullet(*b);
    b->rigidbody->state_ = nullptr;
  }
  for (auto& s : shapes_) {
    RemoveObject(*s);
    s->collider->state_ = nullptr;
  }
  bodies_.clear();
  shapes_.clear();
  for (Rigidbody* rb : movedBodies) {
    if (Scene* other = rb->gameObject()->scene(); other != &scene()) other->System<PhysicsWorld>().AddBody(*rb);
  }
  for (Collider* c : movedColliders) {
    if (Scene* other = c->gameObject()->scene(); other != &scene()) other->System<PhysicsWorld>().AddCollider(*c);
  }
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  assert(!rb.state_ && "body already in a world");
  auto owned = std::make_unique<BodyState>();
  BodyState& b = *owned;
  b.world = this;
  b.rigidbody = &rb;
  b.compound = std::make_unique<btCompoundShape>(false, 0);
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get(), btVector3(1, 1, 1));
  b.body = std::make_unique<btRigidBody>(info);
  SetTag(*b.body, b);
  b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  Transform* t = rb.transform();
  b.position = t->position();
  b.rotation = t->rotation();
  b.scale = t->lossyScale();
  b.fingerprint = ChainFingerprint(t);
  b.layer = rb.gameObject()->layer;
  b.kinematic = rb.isKinematic_;
  rb.state_ = &b;
  bodies_.push_back(std::move(owned));
  b.body->setLinearVelocity(ToBt(rb.velocity_));
  b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
  ApplySettings(b);
  PlaceBody(b);
  AddToBullet(b);
  topologyDirty_ = true;
  rays_.TouchAll();
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  BodyState* b = rb.state_;
  if (!b) return;
  const bool tell = OrderlyRemoval(rb);
  std::vector<ShapeState*> shapes = b->solids;
  shapes.insert(shapes.end(), b->triggers.begin(), b->triggers.end());
  std::vector<ContactEvent> events = EndContactsOf(shapes);
  RemoveFromBullet(*b);
  // Its colliders turn static, unless another body up the tree takes them at the next sync.
  for (ShapeState* s : shapes) {
    s->owner = nullptr;
    s->needsBuild = true;
  }
  staticsStale_ = true;
  // A body that comes back starts at rest.
  rb.velocity_ = Vec3(0.0f);
  rb.angularVelocity_ = Vec3(0.0f);
  rb.state_ = nullptr;
  std::erase_if(bodies_, [b](const std::unique_ptr<BodyState>& p) { return p.get() == b; });
  topologyDirty_ = true;
  rays_.TouchAll();
  if (tell) Deliver(events);
}

void PhysicsWorld::AddCollider(Collider& c) {
  assert(!c.state_ && "collider already in a world");
  auto owned = std::make_unique<ShapeState>();
  owned->world = this;
  owned->collider = &c;
  owned->serial = c.serial_;
  owned->desc = Describe(c);
  owned->layer = c.gameObject()->layer;
  c.state_ = owned.get();
  shapes_.push_back(std::move(owned));
  staticsStale_ = true;
  topologyDirty_ = true;
  rays_.TouchAll();
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  ShapeState* s = c.state_;
  if (!s) return;
  const bool tell = OrderlyRemoval(c);
  std::vector<ContactEvent> events = EndContactsOf({s});
  BodyState* owner = s->owner;
  Detach(*s);
  // The owner's compound still points at this primitive until it is rebuilt.
  if (owner) RebuildBody(*owner);
  c.state_ = nullptr;
  rays_.TouchAll();
  std::erase_if(shapes_, [s](const std::unique_ptr<ShapeState>& p) { return p.get() == s; });
  staticsStale_ = true;
  if (tell) Deliver(events);
}

BodyState* PhysicsWorld::FindOwner(const Collider& collider) const {
  for (const Transform* t = collider.transform(); t; t = t->parent()) {
    const Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
    if (rb && rb->state_ && rb->state_->world == this) return rb->state_;
  }
  return nullptr;
}

void PhysicsWorld::ResolveOwners() {
  topologyDirty_ = false;
  for (auto& s : shapes_) {
    s->lineage = Lineage(s->collider->transform());
    BodyState* owner = FindOwner(*s->collider);
    if (owner == s->owner) continue;
    Detach(*s);
    Attach(*s, owner);
  }
}

void PhysicsWorld::Attach(ShapeState& s, BodyState* owner) {
  s.owner = owner;
  staticsStale_ = true;
  if (!owner) {
    s.needsBuild = true;
    return;
  }
  InsertBySerial(s.desc.trigger ? owner->triggers : owner->solids, &s);
  owner->shapeDirty = true;
}

void PhysicsWorld::Detach(ShapeState& s) {
  RemoveObject(s);
  if (BodyState* owner = s.owner) {
    std::erase(owner->solids, &s);
    std::erase(owner->triggers, &s);
    owner->shapeDirty = true;
  }
  s.owner = nullptr;
  staticsStale_ = true;
}

void PhysicsWorld::MigrateForeign() {
  std::vector<Rigidbody*> bodies;
  std::vector<Collider*> colliders;
  for (auto& b : bodies_) {
    if (b->rigidbody->gameObject()->scene() != &scene()) bodies.push_back(b->rigidbody);
  }
  for (auto& s : shapes_) {
    if (s->collider->gameObject()->scene() != &scene()) colliders.push_back(s->collider);
  }
  for (Collider* c : colliders) {
    RemoveCollider(*c);
    c->gameObject()->scene()->System<PhysicsWorld>().AddCollider(*c);
  }
  for (Rigidbody* rb : bodies) {
    RemoveBody(*rb);
    rb->gameObject()->scene()->System<PhysicsWorld>().AddBody(*rb);
  }
}

void PhysicsWorld::WakeTouching(const std::vector<ShapeState*>& shapes) {
  for (const ContactPair& p : contacts_) {
    for (ShapeState* s : shapes) {
      ShapeState* other = p.sa == s ? p.sb : (p.sb == s ? p.sa : nullptr);
      if (other && other->owner && !other->owner->kinematic) other->owner->body->activate(true);
    }
  }
}

void PhysicsWorld::Sync(unsigned layers) {
  // Queries come many times a step; each looks only at what could have changed since the
  // last one.
  if (seenSceneMoves_ != Scene::moveCount()) {
    seenSceneMoves_ = Scene::moveCount();
    MigrateForeign();
  }
  // An object given a new parent may join a body, leave one or change bodies.
  if (seenParentChanges_ != Transform::parentChangeCount()) {
    seenParentChanges_ = Transform::parentChangeCount();
    for (auto& s : shapes_) {
      if (Lineage(s->collider->transform()) != s->lineage) topologyDirty_ = true;
    }
  }
  bool changed = topologyDirty_;
  if (topologyDirty_) ResolveOwners();
  // Designer values and layers count their changes: with none since the last look, and no
  // new owners, every shape still matches what was built.
  const bool valuesChanged =
      seenValueChanges_ != Collider::valueChangeCount() || seenLayerChanges_ != ObjectLayer::changeCount();
  if (changed || valuesChanged) {
    seenValueChanges_ = Collider::valueChangeCount();
    seenLayerChanges_ = ObjectLayer::changeCount();
    changed = PollColliders() || changed;
  }
  // Owners, sizes, triggers or layers changed: any ray may answer differently.
  if (changed) rays_.TouchAll();
  if (matrixVersion_ != LayerCollisionMatrix::version()) {
    matrixVersion_ = LayerCollisionMatrix::version();
    RefreshFilters();
  }
  // Poses follow the transforms' change counters, so a world nobody moved is left alone. Bodies
  // a sync left behind stay behind for a query on the same layers (or fewer): a fighter's
  // ground probes are answered without looking at every fighter again.
  if (!changed && seenTransformChanges_ == Transform::changeCount() &&
      (!bodiesLeftBehind_ || (layers & ~syncedLayers_) == 0)) {
    return;
  }
  // After new owners, values, layers or parents every pose is looked at; else only those in
  // trees where something moved (a query after one fighter stepped looks at that one).
  const bool everything = changed || seenTreeParents_ != Transform::parentChangeCount();
  seenTreeParents_ = Transform::parentChangeCount();
  bodiesLeftBehind_ = false;
  syncedLayers_ = layers;
  for (auto& b : bodies_) {
    if (!everything) {
      // A ground probe need not place every fighter that stepped since the last one.
      if ((b->rayLayers & layers) == 0) {
        if (!bodiesLeftBehind_ && !(b->root && b->root->treeVersion() == b->rootVersion)) bodiesLeftBehind_ = true;
        continue;
      }
      if (b->root && b->root->treeVersion() == b->rootVersion) continue;
    }
    SyncBody(*b);
    b->root = b->rigidbody->transform()->root();
    b->rootVersion = b->root->treeVersion();
  }
  if (staticsStale_) {
    staticsStale_ = false;
    statics_.clear();
    for (auto& s : shapes_) {
      if (!s->owner) statics_.push_back(s.get());
    }
  }
  for (ShapeState* s : statics_) {
    if (s->needsBuild) {
      BuildStatic(*s);
    } else if (everything || !s->root || s->root->treeVersion() != s->rootVersion) {
      SyncStatic(*s);
    }
    s->root = s->collider->transform()->root();
    s->rootVersion = s->root->treeVersion();
  }
  seenTransformChanges_ = Transform::changeCount();
}

bool PhysicsWorld::PollColliders() {
  bool changed = false;
  for (auto& s : shapes_) {
    if (s->collider->gameObject()->layer != s->layer) {
      changed = true;
      // Its body's later moves concern the rays of the new layer too.
      if (s->owner) s->owner->rayLayers |= LayersOf(*s);
    }
    const ShapeDesc desc = Describe(*s->collider);
    if (desc == s->desc) continue;
    changed = true;
    // A changed size or trigger flag rebuilds the shape (and moves it between lists).
    const bool wasTrigger = s->desc.trigger;
    s->desc = desc;
    if (BodyState* owner = s->owner) {
      if (wasTrigger != desc.trigger) {
        Detach(*s);
        Attach(*s, owner);
      }
      owner->shapeDirty = true;
    } else {
      s->needsBuild = true;
    }
  }
  for (auto& b : bodies_) {
    if (b->shapeDirty || b->rigidbody->gameObject()->layer != b->layer) {
      changed = true;
      b->rayLayers |= LayersOf(*b);
    }
  }
  return changed;
}

void PhysicsWorld::FixedStep(float dt) {
  Sync();
  RecordApproach();
  // One internal step of exactly dt: no accumulator inside Bullet.
  world_->stepSimulation(dt, 0);
  // Bodies that went to sleep in the step moved in it too, but are not written back.
  for (auto& b : bodies_) Touched(*b);
  WriteBack();
  aabbsStale_ = true;
  UpdateContacts();
}

}  // namespace platform
