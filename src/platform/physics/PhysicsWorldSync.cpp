// Keeping Bullet and the transforms in step: code moves objects, physics moves bodies.
#include "platform/core/GameObject.h"
#include "platform/physics/BodyState.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeState.h"

namespace platform {
namespace {

btTransform BodyPose(const BodyState& b) { return ToBt(b.position + b.rotation * b.centerOfMass, b.rotation); }

}  // namespace

void PhysicsWorld::SyncBody(BodyState& b) {
  Transform* t = b.rigidbody->transform();
  // Colliders on child objects that moved against the body reshape it.
  for (auto* list : {&b.solids, &b.triggers}) {
    for (ShapeState* s : *list) {
      if (ChainFingerprint(s->collider->transform(), t) != s->subFingerprint) b.shapeDirty = true;
    }
  }
  const unsigned long long fingerprint = ChainFingerprint(t);
  if (fingerprint != b.fingerprint && t->lossyScale() != b.scale) b.shapeDirty = true;
  if (b.shapeDirty) {
    RebuildBody(b);
    return;
  }
  if (const int layer = b.rigidbody->gameObject()->layer; layer != b.layer) {
    b.layer = layer;
    RefreshLayer(b.body.get(), layer);
  }
  for (ShapeState* s : b.triggers) {
    if (const int layer = s->collider->gameObject()->layer; layer != s->layer) {
      s->layer = layer;
      RefreshLayer(s->object.get(), layer);
    }
  }
  if (fingerprint == b.fingerprint) return;
  b.fingerprint = fingerprint;
  const Vec3 position = t->position();
  const Quat rotation = t->rotation();
  if (position == b.position && rotation == b.rotation) return;
  b.position = position;
  b.rotation = rotation;
  PlaceBody(b);
  if (b.kinematic) WakeTouching(b.solids);
}

void PhysicsWorld::PlaceBody(BodyState& b) {
  // A teleport keeps the velocities and the forces added this frame: code that places an
  // object and pushes it in the same frame (a spawn, a walk during a jump) relies on both.
  // A kinematic body keeps its previous pose as Bullet's interpolation pose, from which
  // Bullet derives its velocity for the step.
  Touched(b);
  b.body->setCenterOfMassTransform(BodyPose(b));
  if (!b.kinematic) b.body->activate(true);
  if (b.inWorld) world_->updateSingleAabb(b.body.get());
  PlaceProxies(b);
}

void PhysicsWorld::PlaceProxies(BodyState& b) {
  for (ShapeState* s : b.triggers) {
    if (!s->object) continue;
    s->object->setWorldTransform(b.body->getWorldTransform() * s->local);
    world_->updateSingleAabb(s->object.get());
  }
}

void PhysicsWorld::SyncStatic(ShapeState& s) {
  const Transform* t = s.collider->transform();
  if (const int layer = s.collider->gameObject()->layer; layer != s.layer) {
    s.layer = layer;
    RefreshLayer(s.object.get(), layer);
  }
  const unsigned long long fingerprint = ChainFingerprint(t);
  if (fingerprint == s.fingerprint) return;
  s.fingerprint = fingerprint;
  if (t->lossyScale() != s.scale) {
    BuildStatic(s);
    WakeTouching({&s});
    return;
  }
  const Vec3 position = t->position();
  const Quat rotation = t->rotation();
  if (position == s.position && rotation == s.rotation) return;
  s.position = position;
  s.rotation = rotation;
  const btTransform pose = ToBt(t->TransformPoint(s.desc.center), rotation);
  s.object->setWorldTransform(pose);
  s.object->setInterpolationWorldTransform(pose);
  world_->updateSingleAabb(s.object.get());
  Touched(s);
  WakeTouching({&s});
}

void PhysicsWorld::RecordApproach() {
  for (auto& b : bodies_) {
    b->approach[1] = b->approach[0];
    b->approach[0] = ToGlm(b->body->getLinearVelocity());
  }
}

void PhysicsWorld::WriteBack() {
  for (auto& owned : bodies_) {
    BodyState& b = *owned;
    if (b.kinematic || !b.body->isActive()) continue;
    Transform* t = b.rigidbody->transform();
    const btTransform& pose = b.body->getWorldTransform();
    const bool rotationFrozen = (b.rigidbody->constraints() & FreezeRotation) == FreezeRotation;
    const Quat rotation = rotationFrozen ? b.rotation : ToGlm(pose.getRotation());
    t->SetPosition(ToGlm(pose.getOrigin()) - rotation * b.centerOfMass);
    if (!rotationFrozen) t->SetRotation(rotation);
    // Remember the pose as the transform reads it back, so only a move by code differs.
    b.position = t->position();
    b.rotation = t->rotation();
    b.fingerprint = ChainFingerprint(t);
    PlaceProxies(b);
  }
}

}  // namespace platform
