// Walking, turning, root motion, jumping, ground contact, knock-down, stand-up and the blob
// shadow of a fighter.
#include <algorithm>
#include <cmath>

#include "arena/BreakableObj.h"
#include "fighter/AnimationEvents.h"
#include "fighter/CharacterControl.h"
#include "fighter/CharacterControlTell.h"
#include "fighter/FighterController.h"
#include "meta/Config.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using platform::Time;
using platform::Vec3;

namespace {
constexpr float kWalkDampTime = 0.05f;
constexpr float kJumpHeightLimit = 0.5f;
constexpr float kGroundProbeLift = 0.2f;
constexpr float kGroundProbeLength = 10.0f;
constexpr float kEdgeFallHeight = 1.0f;
constexpr float kLandingShake = 0.3f;
constexpr float kKnockDownSlide = 1.3f;
// A fighter that comes to rest on another one: how still it must be, how hard it is pushed
// off the other's head, and how long it may stay up there before it counts as landed.
constexpr float kRestingFallSpeed = 0.05f;
constexpr float kSlideOffSpeed = 1.5f;
constexpr float kLongestRestOnFighter = 0.5f;
const Vec3 kFeetProbeHalfExtents{0.2f, 0.1f, 0.2f};
}  // namespace

// ---- walking and turning ----

void CharacterControl::Movement(const Vec3& axis) {
  if (CantMove()) return;
  const float s = _speed * _powerUpSpeedMultiplyer * Time::deltaTime();
  // A positive depth input walks towards smaller x (the _up bound).
  _myTransform->SetPosition(_myTransform->position() + Vec3(-axis.x * s, 0.0f, axis.z * s));
}

void CharacterControl::WalkAnimation(float value) {
  if (CantMove()) return;
  const float current = _animator->GetFloat("Speed");
  const float t = std::clamp(Time::deltaTime() / kWalkDampTime, 0.0f, 1.0f);
  SetAnimFloat("Speed", current + (value - current) * t);
}

void CharacterControl::LookatDirection() {
  if (CantRotate()) return;
  const float target = _direction == 1 ? 0.0f : 180.0f;
  const float t = std::clamp(_rotSpeed * Time::deltaTime(), 0.0f, 1.0f);
  // A plain blend of the numbers, not the shortest way round.
  _rot = _rot + (target - _rot) * t;
  SetModelYaw(_rot);
}

void CharacterControl::ChangeDirection() {
  _direction = -_attackDirection;
  _rot = _attackDirection == -1 ? 0.0f : 180.0f;
  SetModelYaw(_rot);
}

void CharacterControl::SetLocomotionAnimationStates() {
  SetAnimFloat("IdleSpeed", _idle._animationSpeed * _powerUpSpeedMultiplyer);
  SetAnimBool("IdleMirror", _idle._mirrorAnimation);
  _animatorOverrideController->SetOverride("Idle", _idle._animation);
  SetAnimFloat("WalkSpeed", _walk._animationSpeed * _powerUpSpeedMultiplyer);
  SetAnimBool("WalkMirror", _walk._mirrorAnimation);
  _animatorOverrideController->SetOverride("Walk", _walk._animation);
}

void CharacterControl::AnimatorMovement() {
  const Vec3 offset = _animatorTransform->localPosition();
  if (glm::dot(offset, offset) < 1e-10f) return;
  _animatorTransform->SetLocalPosition(Vec3(0.0f));
  // Height and left/right motion of the clip move the fighter; depth is dropped.
  _myTransform->SetPosition(_myTransform->position() + Vec3(0.0f, offset.y, offset.z));
}

// ---- ground and jumping ----

float CharacterControl::DistanceToGround() const {
  platform::RaycastHit hit;
  const Vec3 origin = _myTransform->position() + Vec3(0.0f, kGroundProbeLift, 0.0f);
  if (!platform::Physics::Raycast(origin, Vec3(0.0f, -1.0f, 0.0f), kGroundProbeLength, 1u << EnvironmentLayer, hit)) {
    return 0.0f;
  }
  return hit.distance;
}

void CharacterControl::Jump() {
  if (_lifting) {
    LiftThrow();  // at any moment of the lift, even before it is complete
    return;
  }
  if (CantJump()) return;
  SetAnimBool("Jump", true);
}

void CharacterControl::Jumping() {
  if (CantJump()) return;
  SetAnimBool("Col2Ground", false);
  SetAnimBool("JumpAttacking", false);
  CancelStandUpInvoke();
  _animationEvents->ShowDustEffectJump();
  PlayVoice("Jump");
  SetAnimBool("Jump", false);
  SetState(AnimStates::JUMP);
  // A force over one physics step, not an impulse.
  _myRigidbody->AddForce(Vec3(0.0f, _jumpForce * Time::fixedDeltaTime() * Config::FORCE_MULTIPLYER, 0.0f));
}

void CharacterControl::AddForce(const platform::Vec2& force) {
  const float scale = Time::fixedDeltaTime() * Config::FORCE_MULTIPLYER;
  _myRigidbody->SetVelocity(Vec3(0.0f));
  // x pushes along the last attacker's facing, away from it.
  _myRigidbody->AddForce(Vec3(0.0f, force.y * scale, force.x * static_cast<float>(_attackDirection) * scale));
}

// Capsules balance on each other: without this a fighter that lands on another fighter's
// head waits in the air for a ground contact that never comes.
void CharacterControl::SlideOffFighterBelow() {
  using enum AnimStates;
  const bool falling = _state == JUMP || _state == AIR || _state == JUMPATTACK;
  const CharacterControl* below = falling ? FighterBelow() : nullptr;
  if (!below || std::abs(_myRigidbody->velocity().y) > kRestingFallSpeed) {
    _restingOnFighterTime = 0.0f;
    return;
  }
  _restingOnFighterTime += Time::deltaTime();
  if (_restingOnFighterTime > kLongestRestOnFighter) {
    _restingOnFighterTime = 0.0f;
    LandOnGround();  // wedged (at a stage bound, between two heads): it stands where it is
    return;
  }
  const float dz = _myTransform->position().z - below->_myTransform->position().z;
  const float side = std::abs(dz) > 1e-3f ? (dz > 0.0f ? 1.0f : -1.0f) : static_cast<float>(-_direction);
  Vec3 v = _myRigidbody->velocity();
  v.z = side * kSlideOffSpeed;
  _myRigidbody->SetVelocity(v);
}

const CharacterControl* CharacterControl::FighterBelow() const {
  const unsigned fighters =
      (1u << platform::LayerMask::NameToLayer("Player")) | (1u << platform::LayerMask::NameToLayer("Enemy"));
  const Vec3 feet = _myTransform->position() - Vec3(0.0f, kFeetProbeHalfExtents.y, 0.0f);
  for (platform::Collider* c :
       platform::Physics::OverlapBox(feet, kFeetProbeHalfExtents, platform::Identity(), fighters)) {
    if (c->gameObject() == gameObject()) continue;
    if (const auto* other = c->gameObject()->GetComponent<CharacterControl>()) return other;
  }
  return nullptr;
}

// ---- knock-down and stand-up ----

void CharacterControl::KnockDown() {
  if (_state == AnimStates::KNOCKDOWN) return;
  SetState(AnimStates::KNOCKDOWN);
  _iamGrabbed = false;
  _animationEvents->ShowDustEffectLand();
  PlaySound("Drop");
  PlayVoice("Land");
  CancelStandUpInvoke();
  StandUpInvoke(_standUpTime);
  SetAnimBool("Col2Ground", true);
  SetAnimBool("JumpAttacking", false);
  Tell(CameraShakeRequested{kLandingShake});
}

void CharacterControl::StandUp() {
  using enum AnimStates;
  if (_state == JUMP || _state == AIR || _state == KNOCKINGDOWN || _state == JUMPATTACK || _state == DEATH) return;
  if (_controller) _controller->MakeInaktive(0.5f);
  SetState(STANDINGUP);
  SetAnimBool("StandUp", true);
}

void CharacterControl::StandUpInvoke(float standUpTime) {
  CancelInvoke(kStandUp);
  Invoke(kStandUp, standUpTime, &CharacterControl::StandUp);
}

void CharacterControl::CancelStandUpInvoke() { CancelInvoke(kStandUp); }

// ---- contacts ----

void CharacterControl::OnCollisionEnter(const platform::Collision& collision) {
  using enum AnimStates;
  if (_dontRun || _state == DEATH || !_myTransform) return;
  if (collision.layer == EnvironmentLayer && static_cast<int>(_state) <= static_cast<int>(JUMPATTACK)) {
    if (_state == JUMP || _state == AIR || _state == ATTACK || _state == JUMPATTACK) {
      LandOnGround();
    } else if (_state == KNOCKINGDOWN) {
      AddForce(platform::Vec2(_knockDownForce * kKnockDownSlide, 0.0f));  // slides along the ground
      KnockDown();
    }
  }
  if (collision.layer == DestroyableObjectLayer && collision.gameObject) {
    if (BreakableObj* obj = collision.gameObject->GetComponentInParent<BreakableObj>()) TouchBreakable(*obj);
  }
}

void CharacterControl::TouchBreakable(BreakableObj& obj) {
  using enum AnimStates;
  if (_state == JUMP || _state == AIR) {
    obj._breaker = gameObject();
    obj.Breake(_direction);
  } else if (_state == KNOCKINGDOWN) {
    obj._breaker = gameObject();
    obj.Breake(-_direction);
  } else if (_state == IDLE && IsEnemy()) {
    if (_controller->CanLift() && platform::Random::Range(0, 2) == 0) {
      GrabCombo();
    } else {
      PunchCombo();
    }
  }
}

void CharacterControl::LandOnGround() {
  _animationEvents->ShowDustEffectLand();
  PlayVoice("Land");
  SetAnimBool("Col2Ground", true);
  SetAnimBool("JumpAttacking", false);
}

void CharacterControl::OnCollisionExit(const platform::Collision& collision) {
  using enum AnimStates;
  if (_dontRun || _state == DEATH || !_myTransform || collision.layer != EnvironmentLayer) return;
  if (_state == KNOCKINGDOWN || _state == JUMP) {
    SetAnimBool("Col2Ground", false);
  } else if (_state == IDLE && DistanceToGround() > kEdgeFallHeight) {
    SetState(AIR);  // walked off an edge
    SetAnimBool("Col2Ground", false);
  }
}

// ---- the blob shadow ----

void CharacterControl::ShadowFollow() {
  platform::RaycastHit hit;
  const Vec3 origin = _myTransform->position();
  if (!platform::Physics::Raycast(origin, Vec3(0.0f, -1.0f, 0.0f), _rayDist, 1u << EnvironmentLayer, hit)) return;
  SetShadowPosition(hit);
  SetShadowScale(origin.y - hit.point.y);
  if (_followTerrainRotation) SetShadowRotation(hit.normal);
}

void CharacterControl::SetShadowPosition(const platform::RaycastHit& hit) {
  _ShadowTransform->SetPosition(hit.point + Vec3(0.0f, _yoffset, 0.0f));
}

void CharacterControl::SetShadowScale(float floorDistance) {
  _ShadowTransform->SetLocalScale(Vec3(_blobShadowSize + floorDistance / _distanceScale));
}

void CharacterControl::SetShadowRotation(const Vec3& normal) {
  _ShadowTransform->SetRotation(glm::rotation(Vec3(0.0f, 1.0f, 0.0f), glm::normalize(normal)));
}

}  // namespace game
