// Building the Bullet objects of bodies, static colliders and trigger proxies.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BodyState.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/PhysicsTags.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/physics/ShapeState.h"

namespace platform {
namespace {

// Turns the components' values into Bullet bodies, primitives and trigger proxies, and moves them
// in and out of the world. A rebuild takes the body out, makes its primitives, finds the centre of
// mass, sets the shape, applies the settings, places the body and adds it again. Proxies come
// last, as their pose derives from the placed body. Each join or leave raises worldVersion_ and
// touches the rays of the layers concerned.
constexpr float kMinMass = 1e-4f;

// Layer 3 gives 8. The layer must be 0 to 31; 31 lands on the sign bit, so test the result against
// zero, not for being positive.
int Group(int layer) { return static_cast<int>(1u << layer); }
int Mask(int layer) { return static_cast<int>(LayerCollisionMatrix::MaskFor(layer)); }

// Drag as Bullet damping: Bullet scales velocity by (1 - d)^dt each step; we want the
// step to scale it by 1 / (1 + drag dt).
float Damping(float drag) {
  const float dt = TimeState::fixedDeltaTime;
  if (drag <= 0.0f) return 0.0f;
  // Solves (1 - d)^dt = 1 / (1 + drag dt) for d. With drag 1 and dt 0.02, d is about 0.63, and
  // 0.37^0.02 gives back 1 / 1.02. The result fits only the fixed step read here.
  return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

btVector3 Factors(unsigned constraints, unsigned x, unsigned y, unsigned z) {
  return btVector3(constraints & x ? 0.0f : 1.0f, constraints & y ? 0.0f : 1.0f, constraints & z ? 0.0f : 1.0f);
}

// Where a collider sits in its body's frame (world units, the body's axes): its centre taken
// up through the transforms between the two objects, then scaled by the body's scale.
btTransform LocalPose(const Collider& c, const Transform& bodyTransform) {
  Vec3 p = c.center;
  Quat r = Identity();
  // Stops below the body, whose scale is applied at the end. A centre at x 0.5 under a child
  // scaled by 2 at x 1 gives 2, and a body scale of 3 makes it 6. A collider on the body's own
  // object skips the loop and keeps an exact identity rotation.
  for (const Transform* t = c.transform(); t && t != &bodyTransform; t = t->parent()) {
    p = t->localRotation() * (t->localScale() * p) + t->localPosition();
    r = t->localRotation() * r;
  }
  return ToBt(bodyTransform.lossyScale() * p, r);
}

void SetFilter(btDiscreteDynamicsWorld& world, btCollisionObject* o, int layer) {
  // Null is expected: a body's solids have no object of their own. Without a handle the object is
  // not in the world.
  if (!o || !o->getBroadphaseHandle()) return;
  o->getBroadphaseHandle()->m_collisionFilterGroup = Group(layer);
  o->getBroadphaseHandle()->m_collisionFilterMask = Mask(layer);
  // Makes the proxy anew from the two fields just set, so existing pairs are dropped and filtered
  // again.
  world.refreshBroadphaseProxy(o);
}

void MakeKinematic(btRigidBody& body) {
  // Call after setMassProps, which marks a body of zero mass as static.
  const int flags = body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
  body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
  body.forceActivationState(DISABLE_DEACTIVATION);
}

}  // namespace

void PhysicsWorld::ApplySettings(BodyState& b) {
  Rigidbody& rb = *b.rigidbody;
  btRigidBody& body = *b.body;
  const bool kinematic = rb.isKinematic_;
  // Bullet sorts bodies into kinds when they join and pairs them by kind: a change of kind
  // re-adds the body.
  const bool readd = b.inWorld && kinematic != b.kinematic;
  // Must run before the flags change. During AddBody and RebuildBody the body is outside the
  // world, so nothing is re-added here and the caller adds it.
  if (readd) RemoveFromBullet(b);
  const bool wasKinematic = b.kinematic;
  b.kinematic = kinematic;
  if (kinematic) {
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    MakeKinematic(body);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    const float mass = std::max(rb.mass_, kMinMass);
    btVector3 inertia(0, 0, 0);
    if (b.solids.empty()) {
      // From 2/5 m r²: 0.4 * 0.25 = 0.1 per unit of mass.
      inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a ball of half a unit
    } else {
      body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    }
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(mass, inertia);
    // setMassProps changes only the local inertia; this carries it over to the body's present
    // rotation.
    body.updateInertiaTensor();
    // Only forceActivationState can leave DISABLE_DEACTIVATION. AddBody presets b.kinematic, so a
    // joining body does not come through here and keeps its given velocity.
    if (wasKinematic) {
      // A body let go starts from rest, whatever its moves made its kinematic velocity.
      body.forceActivationState(ACTIVE_TAG);
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    }
  }
  body.setDamping(Damping(rb.drag_), Damping(rb.angularDrag_));
  const unsigned c = rb.constraints();
  body.setLinearFactor(Factors(c, FreezePositionX, FreezePositionY, FreezePositionZ));
  body.setAngularFactor(Factors(c, FreezeRotationX, FreezeRotationY, FreezeRotationZ));
  // The factors limit later changes, not speed already there: (3, 2, 0) with Y frozen becomes (3,
  // 0, 0).
  body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
  body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
  // Comes after setMassProps because Bullet stores gravity as a force, using the mass.
  body.setGravity(rb.useGravity_ && !kinematic ? ToBt(Physics::gravity()) : btVector3(0, 0, 0));
  if (readd) AddToBullet(b);
  if (!kinematic) body.activate(true);
}

void PhysicsWorld::RebuildBody(BodyState& b) {
  // Taken out first, while the old shapes still exist and the old layers are still recorded for
  // the ray cache.
  RemoveFromBullet(b);
  Transform* t = b.rigidbody->transform();
  b.position = t->position();
  b.rotation = t->rotation();
  b.scale = t->lossyScale();
  b.fingerprint = ChainFingerprint(t);
  b.layer = b.rigidbody->gameObject()->layer;

  // Primitives and their poses in the object's frame.
  std::vector<btTransform> solidPoses;
  float volume = 0.0f;
  Vec3 weighted(0.0f);
  auto build = [&](ShapeState& s) {
    const Transform* ct = s.collider->transform();
    s.desc = Describe(*s.collider);
    s.scale = ct->lossyScale();
    s.shape = BuildPrimitive(s.desc, s.scale);
    s.shape->setUserPointer(&s);
    // Covers only the chain below the body, so moving the body itself leaves it unchanged.
    s.subFingerprint = ChainFingerprint(ct, t);
    s.layer = s.collider->gameObject()->layer;
    return LocalPose(*s.collider, *t);
  };
  for (ShapeState* s : b.solids) {
    solidPoses.push_back(build(*s));
    // Volumes 1 at x 0 and 3 at x 4 put the centre at x 3; the children then sit at -3 and 1.
    // Without any volume the plain mean is used.
    const float v = Volume(s->desc, s->scale);
    volume += v;
    weighted += v * ToGlm(solidPoses.back().getOrigin());
  }
  // The centre of mass: the volume-weighted centre of the solids (exactly the one solid's).
  if (b.solids.size() == 1) {
    b.centerOfMass = ToGlm(solidPoses[0].getOrigin());
  } else if (!b.solids.empty()) {
    Vec3 mean(0.0f);
    for (const btTransform& pose : solidPoses) mean += ToGlm(pose.getOrigin());
    b.centerOfMass = volume > 0.0f ? weighted / volume : mean / static_cast<float>(b.solids.size());
  } else {
    b.centerOfMass = Vec3(0.0f);
  }
  const btVector3 com = ToBt(b.centerOfMass);

  // One solid that is not turned against the body is used as it is, without a compound.
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
  btCollisionShape* shape = compound.get();
  if (b.solids.size() == 1 && solidPoses[0].getRotation() == btQuaternion::getIdentity()) {
    // The body's origin is the centre of mass, here the solid's own origin, so no offset is lost.
    shape = b.solids[0]->shape.get();
  } else {
    for (size_t i = 0; i < b.solids.size(); ++i) {
      btTransform child(solidPoses[i].getRotation(), solidPoses[i].getOrigin() - com);
      compound->addChildShape(child, b.solids[i]->shape.get());
    }
  }
  b.body->setCollisionShape(shape);
  ++worldVersion_;
  // Frees the previous compound, so the body must already point at its new shape.
  b.compound = std::move(compound);
  // Triggers add nothing to the centre of mass, but their poses are stored relative to it.
  for (ShapeState* s : b.triggers) {
    const btTransform pose = build(*s);
    s->local = btTransform(pose.getRotation(), pose.getOrigin() - com);
  }
  b.shapeDirty = false;
  b.rayLayers = LayersOf(b);
  // Needs the new shape in place, since the inertia is computed from it.
  ApplySettings(b);
  PlaceBody(b);
  // Bullet derives kinematic velocity from the gap between these two transforms; closing it keeps
  // a rebuild from looking like motion.
  b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
  AddToBullet(b);
}

void PhysicsWorld::AddToBullet(BodyState& b) {
  if (b.inWorld) return;
  Touched(b);
  world_->addRigidBody(b.body.get(), Group(b.layer), Mask(b.layer));
  ++worldVersion_;
  b.inWorld = true;
  world_->updateSingleAabb(b.body.get());
  for (ShapeState* s : b.triggers) BuildProxy(b, *s);
}

void PhysicsWorld::RemoveFromBullet(BodyState& b) {
  for (ShapeState* s : b.triggers) RemoveObject(*s);
  if (!b.inWorld) return;
  Touched(b);
  world_->removeRigidBody(b.body.get());
  ++worldVersion_;
  b.inWorld = false;
}

// Does nothing for a shape without an object. The world holds a bare pointer, so the object leaves
// it before being destroyed.
void PhysicsWorld::RemoveObject(ShapeState& s) {
  if (!s.object) return;
  Touched(s);
  world_->removeRigidBody(s.object.get());
  ++worldVersion_;
  s.object.reset();
}

void PhysicsWorld::BuildStatic(ShapeState& s) {
  // The old object still uses the primitive replaced below.
  RemoveObject(s);
  const Transform* t = s.collider->transform();
  s.desc = Describe(*s.collider);
  s.scale = t->lossyScale();
  s.shape = BuildPrimitive(s.desc, s.scale);
  s.shape->setUserPointer(&s);
  s.position = t->position();
  s.rotation = t->rotation();
  s.fingerprint = ChainFingerprint(t);
  s.layer = s.collider->gameObject()->layer;
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, s.shape.get());
  s.object = std::make_unique<btRigidBody>(info);
  SetTag(*s.object, s);
  if (s.desc.trigger) {
    s.object->setCollisionFlags(s.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  const btTransform pose = ToBt(t->TransformPoint(s.desc.center), s.rotation);
  s.object->setWorldTransform(pose);
  s.object->setInterpolationWorldTransform(pose);
  world_->addRigidBody(s.object.get(), Group(s.layer), Mask(s.layer));
  ++worldVersion_;
  world_->updateSingleAabb(s.object.get());
  // RemoveObject touched the old layers only if there was an object; this covers the new ones.
  Touched(s);
  s.needsBuild = false;
}

void PhysicsWorld::BuildProxy(BodyState& b, ShapeState& s) {
  RemoveObject(s);
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, s.shape.get());
  s.object = std::make_unique<btRigidBody>(info);
  SetTag(*s.object, s);
  // Kinematic, because it follows the body and MayTouch pairs a trigger with a static object only
  // if one of them is kinematic.
  MakeKinematic(*s.object);
  s.object->setCollisionFlags(s.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  const btTransform pose = b.body->getWorldTransform() * s.local;
  s.object->setWorldTransform(pose);
  s.object->setInterpolationWorldTransform(pose);
  world_->addRigidBody(s.object.get(), Group(s.layer), Mask(s.layer));
  ++worldVersion_;
  world_->updateSingleAabb(s.object.get());
  Touched(s);
}

void PhysicsWorld::RefreshFilters() {
  for (auto& b : bodies_) {
    if (b->inWorld) SetFilter(*world_, b->body.get(), b->layer);
  }
  for (auto& s : shapes_) SetFilter(*world_, s->object.get(), s->layer);
}

// Leaves the stored layer alone; a later RefreshFilters applies the stored one again.
void PhysicsWorld::RefreshLayer(btCollisionObject* object, int layer) { SetFilter(*world_, object, layer); }

}  // namespace platform
