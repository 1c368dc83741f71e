/*
 * Lets game code configure and push a body whether or not it is in a physics world. The pointer
 * state_ decides the path: while it is null, settings and velocities rest in the component's own
 * fields; otherwise velocities are read from and written to the Bullet body, and changed settings
 * are also handed to the world. Enabling and disabling the component adds the body to the scene's
 * PhysicsWorld and takes it out. Forces and torques need a body that is in a world and not
 * kinematic.
 */
#include "platform/physics/Rigidbody.h"
#include "platform/assets/Fields.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BodyState.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // Disable hooks take bodies out of their worlds; this only guards against a missed one.
  if (state_) state_->world->RemoveBody(*this);
}

void Rigidbody::DescribeFields(Fields<Rigidbody>& f) {
  f.Field("mass", &Rigidbody::mass_)
      .Field("drag", &Rigidbody::drag_)
      .Field("angularDrag", &Rigidbody::angularDrag_)
      .Field("isKinematic", &Rigidbody::isKinematic_)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("constraints", &Rigidbody::constraints_);
}

void Rigidbody::Awake() {}

void Rigidbody::OnEnable() { scene()->System<PhysicsWorld>().AddBody(*this); }

void Rigidbody::OnDisable() {
  if (state_) state_->world->RemoveBody(*this);
}

namespace {
template <class T, class V>
void Set(BodyState* state, T& field, V value) {
  // ApplySettings is handed the state but not the new value, so the field has to be written before
  // the call.
  field = value;
  if (state) state->world->ApplySettings(*state);
}
}  // namespace

void Rigidbody::SetMass(float mass) { Set(state_, mass_, mass); }
void Rigidbody::SetDrag(float drag) { Set(state_, drag_, drag); }
void Rigidbody::SetAngularDrag(float drag) { Set(state_, angularDrag_, drag); }
void Rigidbody::SetKinematic(bool kinematic) { Set(state_, isKinematic_, kinematic); }
void Rigidbody::SetUseGravity(bool gravity) { Set(state_, useGravity_, gravity); }
// The mask drops bits that belong to no flag: bit 0 is unused, so 3 is stored as 2,
// FreezePositionX alone.
void Rigidbody::SetConstraints(unsigned constraints) {
  Set(state_, constraints_, static_cast<RigidbodyConstraints>(constraints & FreezeAll));
}

Vec3 Rigidbody::velocity() const { return state_ ? ToGlm(state_->body->getLinearVelocity()) : velocity_; }

Vec3 Rigidbody::angularVelocity() const {
  return state_ ? ToGlm(state_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetVelocity(const Vec3& v) {
  if (!state_) {
    velocity_ = v;
    return;
  }
  // A kinematic body's velocity is what its transform's moves make it.
  if (isKinematic_) return;
  btRigidBody& body = *state_->body;
  // Bullet's setter ignores the linear factor, so it is multiplied in here to keep velocity out of
  // frozen axes.
  body.setLinearVelocity(ToBt(v) * body.getLinearFactor());
  body.activate(true);
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  if (!state_) {
    angularVelocity_ = w;
    return;
  }
  if (isKinematic_) return;
  btRigidBody& body = *state_->body;
  body.setAngularVelocity(ToBt(w) * body.getAngularFactor());
  body.activate(true);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  // Unlike a velocity set before enabling, a force given outside a world is dropped, not kept for
  // later.
  if (!state_ || isKinematic_) return;
  btRigidBody& body = *state_->body;
  const btVector3 f = ToBt(force);
  switch (mode) {
    // Bullet clears its accumulated forces at the end of every step: a force acts for one.
    case ForceMode::Force:
      body.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Multiplying by the mass cancels Bullet's later division: mass 2 and acceleration 3 give a
      // force of 6, and so 3 * dt of velocity.
      body.applyCentralForce(f * (1.0f / body.getInvMass()));
      break;
    case ForceMode::Impulse:
      body.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
      break;
  }
  // A sleeping body is not simulated, so it must be woken for the push to show.
  body.activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (!state_ || isKinematic_) return;
  btRigidBody& body = *state_->body;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      body.applyTorque(t);
      break;
    case ForceMode::Acceleration:
      // Inverting the inverse tensor gives the world-space inertia, the rotational counterpart of
      // the mass factor in AddForce.
      body.applyTorque(body.getInvInertiaTensorWorld().inverse() * t);
      break;
    case ForceMode::Impulse:
      body.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
      break;
  }
  body.activate(true);
}

void Rigidbody::AddRelativeTorque(const Vec3& torque, ForceMode mode) {
  // Turns the torque from the object's own axes into the world axes that AddTorque works in.
  AddTorque(transform()->rotation() * torque, mode);
}

void Rigidbody::MovePosition(const Vec3& position) {
  // The next sync teleports the body; teleports keep the velocity.
  transform()->SetPosition(position);
}

}  // namespace platform
