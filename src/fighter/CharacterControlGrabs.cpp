// Grabs, holds and lifts: the grab command, seizing a fighter and beating it with a held
// combo it may break out of, and lifting, carrying, throwing and dropping a breakable object.
// Timing inside a hold and a lift comes from the clips' events (GrabHit, GrabReaction,
// Lifting, Lifted, LiftThrowed); the hold itself is kept or broken by GrabCheck every frame.
#include <nlohmann/json.hpp>

#include "arena/BreakableObj.h"
#include "fighter/CharacterControl.h"
#include "fighter/CharacterControlTell.h"
#include "fighter/FighterController.h"
#include "meta/TraceEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Objects.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game {

using platform::Vec3;

namespace {

// Delay before Escape ends a grab on a defending fighter, which never becomes a hold.
constexpr float kBlockedGrabEscape = 0.25f;
constexpr float kUnfinishedGroundGrabStandUp = 0.75f;
constexpr float kGrabShake = 0.1f;
constexpr float kFinisherSlowMotion = 0.2f;
constexpr float kReleaseInvulnerability = 0.5f;
constexpr float kGrabReachHeight = 0.5f;
constexpr float kCloseInDistance = 8.0f;
constexpr float kCloseInHeight = 2.0f;
// Half sizes, so with the centre one unit ahead this box covers 0.7 to 1.3 units in front of the
// grabber.
const Vec3 kFighterBoxHalfExtents{0.1f, 1.7f, 0.3f};
// Wide in x but thin in z: centred half a unit ahead, it covers 0.3 to 0.7 units in front.
const Vec3 kObjectBoxHalfExtents{1.0f, 1.0f, 0.2f};

bool In(AnimStates s, std::initializer_list<AnimStates> set) {
  return std::find(set.begin(), set.end(), s) != set.end();
}

bool SpecialBossLevel(const FightStage* stage) { return stage && stage->SpecialBossScene(); }

// A negative damage, the default, leaves the damage field out; a blow that took 0 health is still
// recorded as 0.
void EmitGrab(const CharacterControl& grabber, const CharacterControl* target, const char* what, float damage = -1.0f) {
  nlohmann::json fields = {{trace::field::kObj, platform::Trace::NameOf(grabber.gameObject())},
                           {trace::field::kTarget, target ? platform::Trace::NameOf(target->gameObject()) : ""},
                           {trace::field::kWhat, what}};
  if (damage >= 0.0f) fields[trace::field::kDamage] = damage;
  platform::Trace::Emit(trace::kGrab, fields);
}

void EmitLift(const CharacterControl& lifter, const BreakableObj* object, const char* what) {
  platform::Trace::Emit(trace::kLift,
                        {{trace::field::kObj, platform::Trace::NameOf(lifter.gameObject())},
                         {trace::field::kObject, object ? platform::Trace::NameOf(object->gameObject()) : ""},
                         {trace::field::kWhat, what}});
}

}  // namespace

// ---- the grab command ----

void CharacterControl::GrabCombo() {
  using enum AnimStates;
  // _grabbed marks the fighter that holds; the one being held carries _iamGrabbed. During a hold
  // the same command asks for the next blow.
  if (_grabbed) {
    GrabAttack();
    return;
  }
  // Lift sets the attack lock and Lifted clears it, so this command cannot throw an object that is
  // still being raised. Jump calls LiftThrow directly and skips this test.
  if (_attackLock ||
      In(_state, {JUMP, AIR, HIT, KNOCKINGDOWN, KNOCKDOWN, STANDINGUP, JUMPATTACK, PICK, GRABBED, DEATH, LIFT})) {
    return;
  }
  if (_lifting) {
    LiftThrow();
  } else {
    Grab();
  }
}

void CharacterControl::GrabAttack() {
  SetAnimFloat("Speed", 0.0f);
  GrabbingAttack();
}

// A fighter in reach wins over an object, and an object over a grab at nothing. Only a player
// plays the empty grab; an enemy that finds nothing does nothing.
void CharacterControl::Grab() {
  if (CharacterControl* target = GrabFight()) {
    SetAnimFloat("Speed", 0.0f);
    if (IsPlayer() && target->_iamGrabbed && !_attackLock) {
      GrabEmpty();  // someone else holds it already
    } else {
      Grabbing(target);
    }
    return;
  }
  if (BreakableObj* obj = LiftObject()) {
    SetAnimFloat("Speed", 0.0f);
    Lift(obj);
    return;
  }
  if (IsPlayer() && !_attackLock) GrabEmpty();
}

CharacterControl* CharacterControl::GrabFight() const {
  const Vec3 p = _myTransform->position();
  const Vec3 center = p + Vec3(0.0f, 1.0f, static_cast<float>(_direction));
  for (platform::Collider* c :
       platform::Physics::OverlapBox(center, kFighterBoxHalfExtents, platform::Identity(), HitLayerMask)) {
    if (c->gameObject()->layer == DestroyableObjectLayer) continue;
    CharacterControl* fighter = c->gameObject()->GetComponentInParent<CharacterControl>();
    if (!fighter || fighter == this) continue;
    if (std::abs(fighter->_myTransform->position().y - p.y) < kGrabReachHeight) return fighter;
  }
  return nullptr;
}

// Has no height test of its own, unlike GrabFight, and also returns the first match. Colliders may
// sit on child objects, hence the lookup through the parents.
BreakableObj* CharacterControl::LiftObject() const {
  const Vec3 center = _myTransform->position() + Vec3(0.0f, 1.0f, 0.5f * static_cast<float>(_direction));
  for (platform::Collider* c :
       platform::Physics::OverlapBox(center, kObjectBoxHalfExtents, platform::Identity(), HitLayerMask)) {
    if (c->gameObject()->layer != DestroyableObjectLayer) continue;
    if (auto* obj = c->gameObject()->GetComponentInParent<BreakableObj>()) return obj;
  }
  return nullptr;
}

// ---- seizing ----

void CharacterControl::Grabbing(CharacterControl* target) {
  using enum AnimStates;
  // KNOCKDOWN is absent from this list on purpose of the ground grab below: a fighter lying on the
  // floor can be seized, one that is getting up cannot.
  if (_grabbed || In(target->_state, {JUMP, AIR, KNOCKINGDOWN, STANDINGUP, JUMPATTACK, GRABBED, DEATH})) return;
  // The target must let go of its load before it is held, which also clears its carrying layer and
  // attack lock.
  if (target->_lifting) target->LiftDrop();
  if (IsPlayer()) {
    if (!SpecialBossLevel(_stage)) Tell(CameraCloseInRequested{kCloseInDistance, kCloseInHeight});
    // Grab-spam answer: the third grab in a row without a hit in between is always avoided.
    if (target->_controller) {
      // Counts 0 and 1 go to AvoidGrab and become 1 and 2; at 2 the counter stays and
      // AvoidGrabbing is called instead. Neither call ends this method, and the state tests below
      // read the target's state after them.
      if (_standingGrabCount <= 1) {
        _standingGrabCount += 1;
        target->_controller->AvoidGrab();
      } else {
        target->_controller->AvoidGrabbing();
      }
    }
  } else {
    _standingGrabCount = 0;
  }
  // Kept apart from _direction because GrabCheck places the held fighter on this side for the
  // whole hold.
  _grabbedDirection = _direction;
  // StandUp does not refuse a GRABBED fighter, so a timer left from a knock-down would switch it
  // to STANDINGUP and make GrabCheck break the hold.
  target->CancelStandUpInvoke();
  target->SetAnimBool("StandUp", false);
  // Set before the exits below because the blocked grab needs it too: Escape finds the fighter to
  // push away through this pointer.
  _enemyCharacterControl = target;
  target->_iamGrabbed = true;

  const bool lying = target->_state == KNOCKDOWN || target->_state == STANDINGUP;
  // Remembered for SetRelease, which returns a fighter seized on the floor to KNOCKDOWN instead of
  // leaving it in HIT.
  _groundGrab = lying;
  if (!lying) target->SetAnimBool("KnockingDown", false);
  const auto& sets = lying ? _groundGrabs : _standingGrabs;
  if (sets.empty()) return;
  // Only borrowed: the set owns the entry, so it must outlive the hold and any pending Escape.
  _currentGrab = sets[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(sets.size())))].get();

  // An attacking target cannot be seized. The camera request made above is taken back here, since
  // no SetRelease will follow.
  if (target->_state == ATTACK) {
    GrabEmpty();
    Tell(CameraCloseInEnded{});
    EmitGrab(*this, target, trace::grab::kEmpty);
    return;
  }
  // A blocked grab plays the first blow's clip, but _grabbed stays false, so GrabHit and
  // GrabReaction ignore its events and no damage is done. The timer then runs Escape, which pushes
  // both fighters apart.
  if (target->_state == DEFENCE) {
    CancelInvoke(kEscape);
    Invoke(kEscape, kBlockedGrabEscape, &CharacterControl::Escape);
    const GrabAnimations& first = _currentGrab->_grabbCombos.front();
    SetAnimFloat("AttackSpeed", first._animSpeed);
    _animatorOverrideController->SetOverride("Attack", first.Attack);
    SetAnimTrigger("Attack");
    EmitGrab(*this, target, trace::grab::kBlocked);
    return;
  }
  BeginHold(*target);
}

// Turns an accepted grab into a hold. Both states must be set together, as GrabCheck breaks any
// hold that is not exactly GRAB against GRABBED.
void CharacterControl::BeginHold(CharacterControl& target) {
  _grabbed = true;
  _waitingGrabReaction = false;
  SetState(AnimStates::GRAB);
  target.SetState(AnimStates::GRABBED);
  SetAnimBool("Grab", true);
  target.SetAnimBool("Grab", true);
  // The entry is reused by later grabs and keeps the index its last hold ended with, so it has to
  // start from the first blow again.
  _currentGrab->_comboInd = 0;
  const float toTarget = target._myTransform->position().z - _myTransform->position().z;
  _rot = toTarget >= 0.0f ? 0.0f : 180.0f;
  SetModelYaw(_rot);
  // ChangeDirection turns a fighter against its _attackDirection, so this makes the target face
  // the grabber: with _direction 1 the target gets direction -1 and yaw 180.
  target._attackDirection = _direction;
  target.ChangeDirection();
  target.DropWeapon();
  target.SetUIHealth();
  EmitGrab(*this, &target, trace::grab::kStart);
  // The first blow needs no second command.
  GrabbingAttack();
}

// The lock set here keeps GrabCombo from starting another grab while the miss plays. Outside IDLE
// nothing is played and nothing is locked.
void CharacterControl::GrabEmpty() {
  if (_state != AnimStates::IDLE) return;
  _attackLock = true;
  SetAnimFloat("AttackSpeed", _grabEmpty._animationSpeed * _powerUpSpeedMultiplyer);
  _animatorOverrideController->SetOverride("Attack", _grabEmpty._animation);
  SetAnimTrigger("Attack");
  EmitGrab(*this, nullptr, trace::grab::kEmpty);
}

// ---- the held combo ----

void CharacterControl::GrabbingAttack() {
  // The flag is cleared by GrabReaction, so repeated commands during a blow neither restart it nor
  // skip ahead.
  if (_waitingGrabReaction || !_currentGrab || !_enemyCharacterControl) return;  // a blow is still playing
  // The next blow came within the release time, so the pending break-out is called off.
  CancelInvoke(kEscape);
  _waitingGrabReaction = true;
  const GrabAnimations& g = _currentGrab->_grabbCombos[static_cast<size_t>(_currentGrab->_comboInd)];
  SetAnimFloat("AttackSpeed", g._animSpeed);
  _animatorOverrideController->SetOverride("Attack", g.Attack);
  SetAnimTrigger("Attack");
  // The idle clips are optional; without one the previous override stays in place.
  if (g.AttackIdle.valid()) _animatorOverrideController->SetOverride("GrabIdle", g.AttackIdle);
  CharacterControl& held = *_enemyCharacterControl;
  // Both fighters play at the blow's speed so that hit and reaction stay in step.
  held.SetAnimFloat("ReactionSpeed", g._animSpeed);
  held._animatorOverrideController->SetOverride("Reaction", g.Reaction);
  held.SetAnimTrigger("Reaction");
  if (g.ReactionIdle.valid()) held._animatorOverrideController->SetOverride("GrabIdle", g.ReactionIdle);
}

void CharacterControl::GrabHit() {
  if (!_grabbed || !_enemyCharacterControl || !_currentGrab) return;
  CharacterControl& held = *_enemyCharacterControl;
  const GrabAnimations& g = _currentGrab->_grabbCombos[static_cast<size_t>(_currentGrab->_comboInd)];
  if (IsPlayer() && !_controller->IsPoweredUp()) {
    Tell(PowerUpBarGained{_powerUpAttackValue});
  }
  held.ShowHitEffect(g._hitPosition);
  PlaySound("HeavyHit");
  // The trace reports the health actually lost, measured around SetHealth, rather than the nominal
  // _grabDamage.
  const float before = held._currentHealth;
  held.SetHealth(-_grabDamage);
  EmitGrab(*this, &held, trace::grab::kBlow, before - held._currentHealth);
  Tell(CameraShakeRequested{kGrabShake});
  // A death ends the combo at once, whatever blows remain, and skips the voices and slow motion
  // below.
  if (held.IsDeath()) {
    CancelInvoke(kEscape);
    SetRelease();
    return;
  }
  const bool last = _currentGrab->_comboInd == static_cast<int>(_currentGrab->_grabbCombos.size()) - 1;
  if (!last) {
    held.PlayVoice("Hurt");
  } else if (held.IsPlayer()) {
    held.PlayVoice("PlayerKO");
  } else {
    held.PlayVoice("EnemyKO");
    Tell(SlowMotionRequested{kFinisherSlowMotion});
  }
}

// Ends one blow and opens the window for the next. With three blows the index goes 0, 1, 2; the
// third reaction makes it 3, the size, and the hold ends as a throw. Otherwise Escape fires unless
// GrabbingAttack cancels it within _releaseTime.
void CharacterControl::GrabReaction() {
  if (!_grabbed || !_enemyCharacterControl || !_currentGrab) return;
  if (_enemyCharacterControl->_state == AnimStates::DEATH) return;
  _waitingGrabReaction = false;
  _currentGrab->_comboInd += 1;
  if (_currentGrab->_comboInd < static_cast<int>(_currentGrab->_grabbCombos.size())) {
    Invoke(kEscape, _currentGrab->_releaseTime, &CharacterControl::Escape);
  } else {
    EmitGrab(*this, _enemyCharacterControl, trace::grab::kThrow);
    SetRelease();
  }
}

// ---- keeping and ending a hold ----

void CharacterControl::GrabCheck() {
  using enum AnimStates;
  // A holder that has itself been seized is skipped here.
  if (!_grabbed || _state == GRABBED || !_enemyCharacterControl || !_currentGrab) return;
  CharacterControl& held = *_enemyCharacterControl;
  if (held._state == DEATH) return;
  if (!(_state == GRAB && held._state == GRABBED)) {
    CancelInvoke(kEscape);
    // Each side gets its push-away clip only if it is not already in a move that the clip would
    // cut off: a jump or attack for the grabber, a knock-down for the held fighter.
    if (_state != JUMP && _state != ATTACK) ReleaseMe();
    if (held._state != KNOCKINGDOWN) ReleaseEnemy();
    EmitGrab(*this, &held, trace::grab::kRelease);
    SetRelease();
  }
  // The held fighter stays at arm's length in front of the grabber.
  const Vec3 me = _myTransform->position();
  const Vec3 it = held._myTransform->position();
  // Height stays the held fighter's own. With the grabber at z 4, _grapPosition 1.2 and direction
  // -1, the held fighter is put at z 2.8.
  held._myTransform->SetPosition(
      Vec3(me.x, it.y, me.z + _currentGrab->_grapPosition * static_cast<float>(_grabbedDirection)));
}

// Reached by timer in two cases: a blocked grab, or a combo not continued in time. The clips are
// started first, then SetRelease settles the states.
void CharacterControl::Escape() {
  const CharacterControl* held = _enemyCharacterControl;
  ReleaseMe();
  ReleaseEnemy();
  EmitGrab(*this, held, trace::grab::kEscape);
  SetRelease();
  PlaySound("Whoosh");
  PlayVoice("Jump");
}

void CharacterControl::ReleaseMe() {
  if (!_currentGrab) return;
  const GrabAnimations& e = _currentGrab->_escape;
  SetAnimFloat("AttackSpeed", e._animSpeed);
  _animatorOverrideController->SetOverride("Attack", e.Attack);
  SetAnimTrigger("Attack");
}

void CharacterControl::ReleaseEnemy() {
  if (!_currentGrab || !_enemyCharacterControl) return;
  const GrabAnimations& e = _currentGrab->_escape;
  CharacterControl& held = *_enemyCharacterControl;
  // A fighter that blocked the grab must lower its guard for the reaction.
  held.SetAnimBool("Defence", false);
  held.SetAnimFloat("ReactionSpeed", e._animSpeed);
  held._animatorOverrideController->SetOverride("Reaction", e.Reaction);
  held.SetAnimTrigger("Reaction");
}

// Common end of throws, escapes, broken holds and deaths. A dead fighter keeps its DEATH state.
void CharacterControl::SetRelease() {
  if (CharacterControl* held = _enemyCharacterControl) {
    held->SetAnimBool("Grab", false);
    if (held->_state != AnimStates::DEATH) {
      held->SetState(AnimStates::HIT);
      if (_groundGrab) {
        held->SetState(AnimStates::KNOCKDOWN);
        // Grabbing cancelled the stand-up timer, so a floored fighter needs a new one. With three
        // blows, ending at index 1 gives 0.75 seconds, while index 3 gives the full _standUpTime.
        const bool blowsRemained =
            _currentGrab && _currentGrab->_comboInd < static_cast<int>(_currentGrab->_grabbCombos.size());
        held->StandUpInvoke(blowsRemained ? kUnfinishedGroundGrabStandUp : held->_standUpTime);
      }
    }
  }
  SetAnimBool("Grab", false);
  _grabbed = false;
  _waitingGrabReaction = false;
  // A blow or the push of an escape may still be playing: it is an attack of its own now and
  // ends in IDLE, so a grabber whose hold is over cannot linger unhittable in GRAB meanwhile.
  if (_state == AnimStates::GRAB) SetState(AnimStates::ATTACK);
  if (IsPlayer()) {
    _controller->MakeInaktive(kReleaseInvulnerability);
    // Same condition as the request in Grabbing, so the camera is only released where it was asked
    // to close in.
    if (!SpecialBossLevel(_stage)) Tell(CameraCloseInEnded{});
  }
}

// ---- lifting, carrying and throwing ----

void CharacterControl::Lift(BreakableObj* obj) {
  _attackLock = true;
  _lifting = true;
  SetState(AnimStates::LIFT);
  obj->_lifted = true;
  _liftedObj = obj;
  // LiftObject accepts only colliders on DestroyableObjectLayer, so this takes the object's own
  // collider out of that search.
  obj->gameObject()->layer = platform::LayerMask::NameToLayer("Item");
  SetAnimationState("Lift", obj->_liftAnimation);
  EmitLift(*this, obj, trace::lift::kLift);
}

// The lift events return early without an object, because it may have been dropped while the clip
// still plays.
void CharacterControl::Lifting() {
  if (!_liftedObj) return;
  PlayVoice("Jump");
  platform::Transform* t = _liftedObj->transform();
  t->SetParent(RightHandWeaponHolder, true);
  // Relative to the hand, so it must follow SetParent. The offset grows with the object: scale 2
  // gives -0.8.
  t->SetLocalPosition(Vec3(-0.4f * t->localScale().x, 0.0f, 0.0f));
  t->SetLocalRotation(platform::Identity());
}

void CharacterControl::Lifted() {
  if (!_liftedObj) return;
  _attackLock = false;
  PlayVoice("Land");
  // The carrying clip replaces the idle as well as filling the layer, so both LiftThrow and
  // LiftDrop must restore _idle and the weight.
  _animatorOverrideController->SetOverride("Idle", _liftedObj->_liftOwerWriteAnimation._animation);
  _animatorOverrideController->SetOverride("LiftLayer", _liftedObj->_liftOwerWriteAnimation._animation);
  _animator->SetLayerWeight(kCarryingLayer, 1.0f);
}

// Only starts the swing and fixes the damage; the object stays in the hand until LiftThrowed.
void CharacterControl::LiftThrow() {
  if (!_liftedObj) return;
  SetState(AnimStates::ATTACK);
  _attackLock = true;
  _animatorOverrideController->SetOverride("Idle", _idle._animation);
  _animator->SetLayerWeight(kCarryingLayer, 0.0f);
  _liftedObj->_currentDamage = _liftedObj->_throwDamage * _weaponDamageMuliplyer;
  // For example, _throwDamage 10 with multiplier 1.5 gives 15, or 30 when powered up.
  if (_powerUpSpeedMultiplyer > 1.0f) _liftedObj->_currentDamage *= 2.0f;
  SetAnimationState("Attack", _liftedObj->_throwAttack.Attack);
}

void CharacterControl::LiftThrowed() {
  if (!_liftedObj) return;
  PlayVoice("Jump");
  PlaySound("Whoosh");
  _attackLock = false;
  _lifting = false;
  BreakableObj* obj = _liftedObj;
  obj->_lifted = false;
  // Detached before Throw, so that it no longer moves with the hand.
  obj->transform()->SetParent(nullptr, true);
  obj->_breaker = gameObject();
  obj->Throw(_direction, HitLayerMask);
  _liftedObj = nullptr;
  EmitLift(*this, obj, trace::lift::kThrow);
}

// Also works with no object in hand: the lock, idle clip and layer are reset regardless.
void CharacterControl::LiftDrop() {
  _attackLock = false;
  _lifting = false;
  if (BreakableObj* obj = _liftedObj) {
    obj->_lifted = false;
    obj->transform()->SetParent(nullptr, true);
    obj->Drop(_direction);
    EmitLift(*this, obj, trace::lift::kDrop);
  }
  _liftedObj = nullptr;
  _animatorOverrideController->SetOverride("Idle", _idle._animation);
  _animator->SetLayerWeight(kCarryingLayer, 0.0f);
}

}  // namespace game
