// What a fighter does when a blow reaches it: guard, dodge or take it; health, hit effects
// and death.

#include <algorithm>
#include <limits>

#include "arena/Weapons.h"
#include "fighter/AnimationEvents.h"
#include "fighter/CharacterControl.h"
#include "fighter/CharacterControlTell.h"
#include "fighter/FighterController.h"
#include "meta/TraceEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"

namespace game {

using platform::Random;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kKnockDownSlowMotion = 0.2f;
constexpr float kPlayerDeathSlowMotion = 0.5f;
constexpr float kEnemyDeathSlowMotion = 0.1f;
constexpr float kDeathBlinkDelay = 1.5f;
constexpr float kGroundBeatingStandUp = 0.2f;
// A handful of blows' worth of float rounding, in units of the bar's own precision.
constexpr float kHealthRoundingUnits = 4.0f;

bool Dodgeable(AttackType t) { return t == AttackType::FaceAttack || t == AttackType::JumpAttack; }

}  // namespace

// A lying fighter reacts to ground attacks only, and a fighter being knocked down, picking,
// lifting, held in a grab or dead reacts to nothing. The invulnerability window comes from the
// controller, so a fighter without one has no such window.
bool CharacterControl::CanReact(const AttackO& attackObject) const {
  using enum AnimStates;
  if (_state == KNOCKDOWN && attackObject._attackType != AttackType::GroundAttack) return false;
  if (_controller && _controller->IsInactive()) return false;
  switch (_state) {
    case KNOCKINGDOWN:
    case PICK:
    case GRAB:
    case GRABBED:
    case DEATH:
    case LIFT:
      return false;
    default:
      return true;
  }
}

// Settles one blow in a fixed order: ignored while inactive, then guard, then dodge, then
// TakeBlow. Each path ends in a single EmitReaction call, made here or by the helper it hands over
// to.
void CharacterControl::MakeReaction(const AttackO& attackObject, float damage, Weapons* weapon, bool cantEskiv,
                                    bool slowMotionEffect) {
  // This check comes before anything is touched, so an ignored blow drops no lifted object and
  // resets no trigger.
  if (_controller && _controller->IsInactive()) {
    EmitReaction(trace::outcome::kIgnored, 0.0f);
    return;
  }
  if (_lifting) LiftDrop();
  if (_controller) _controller->BlowReceived();
  ResetTriggers();
  SetAnimFloat("Speed", 0.0f);

  const AttackType type = attackObject._attackType;
  bool powered = attackObject._poweredAttack;
  bool knockDown = attackObject._knockDown;

  if (_state == AnimStates::DEFENCE) {
    // A blow travelling the way the fighter faces came from behind, where the guard does not help:
    // the blow then lands with full damage.
    const bool fromBehind = _attackDirection == _direction;
    if (fromBehind) {
      Defence(false);
      // Defence(false) clears only the animator flag and leaves _state at DEFENCE, so the new
      // state has to be set here.
      SetState(AnimStates::HIT);
      TakeBlow(attackObject, damage, weapon, powered, knockDown, 1.0f, slowMotionEffect, false);
    } else if (IsPlayer()) {
      // A guarding player evades face and jump attacks without the random roll used further down;
      // cantEskiv turns this off and the blow is blocked instead.
      if (Dodgeable(type) && !cantEskiv) {
        Defence(false);
        SetState(AnimStates::HIT);
        Dodge(attackObject);
        return;
      }
      // A weapon blow is still blocked without damage, but it ends the player's guard.
      if (weapon) {
        Defence(false);
        SetState(AnimStates::HIT);
      }
      BlockBlow(attackObject);
    } else if (powered || knockDown) {
      // A heavy blow breaks an enemy's guard: half damage, never a knock-down.
      Defence(false);
      SetState(AnimStates::HIT);
      // The blow's knockDown is passed in the powered position and knockDown itself as false. A
      // knock-down blow of 10 thus deals 5 with a heavy reaction, while a merely powered one deals
      // 5 with a weak reaction.
      TakeBlow(attackObject, damage * 0.5f, weapon, knockDown, false, 1.0f, slowMotionEffect, true);
    } else {
      BlockBlow(attackObject);
    }
    return;
  }

  // Only a blow from the front can be dodged. EskivFreq is a percentage compared with a draw from
  // 0 to 99, so 30 succeeds for the 30 values 0 to 29, and 0 never does.
  if (Dodgeable(type) && !cantEskiv && _attackDirection != _direction && Random::Range(0, 100) < EskivFreq() &&
      !CantEskiv()) {
    Dodge(attackObject);
    if (_controller) _controller->AttackAfterEskiv();
    return;
  }
  float liftFactor = 1.0f;
  if (_state == AnimStates::JUMP || _state == AnimStates::AIR || _state == AnimStates::JUMPATTACK) {
    knockDown = true;  // hit in the air: always knocked down, with half the upward push
    liftFactor = 0.5f;
  }
  TakeBlow(attackObject, damage, weapon, powered, knockDown, liftFactor, slowMotionEffect, false);
}

// Applies a blow that got through: effects, damage, bar events, then death, knock-down or a
// reaction animation. Health must change before IsDeath is asked and before the trace is emitted,
// since both read _currentHealth.
void CharacterControl::TakeBlow(const AttackO& attackObject, float damage, Weapons* weapon, bool powered,
                                bool knockDown, float liftFactor, bool slowMotionEffect, bool treatJumpAsFace) {
  if (weapon) PlaySound(weapon->_hitSound);
  ShowHitEffect(attackObject._hitPosition);
  // This stacks with the broken guard's half: a blow of 20 arrives as 10 and costs 5.
  if (_powerUpSpeedMultiplyer > 1.0f) damage *= 0.5f;

  if (IsPlayer()) {
    _standingGrabCount = 0;
    // Opens the window in which MakeReaction ignores further blows, twice as long after a powered
    // blow.
    _controller->MakeInaktive(powered ? 1.5f : 0.75f);
    Tell(PowerUpBarLost{_powerUpHitValue});
  } else {
    // Published before the health changes, so the blow that kills an enemy counts for the bar too.
    Tell(PowerUpBarGained{_powerUpAttackValue});
  }

  const float healthBefore = _currentHealth;
  SetHealth(-damage);
  // The real loss, not the requested damage: a blow of 5 on 3 remaining health is reported as 3.
  const float taken = healthBefore - _currentHealth;
  // IsDeath also carries out the death, so nothing below may run once it returns true.
  if (IsDeath()) {
    EmitReaction(trace::outcome::kDeath, taken);
    return;
  }

  bool heavy = false;
  if (powered || knockDown) {
    ChangeDirection();
    DropWeapon();
    PlaySound("HeavyHit");
    // A knock-down returns early because its own trigger drives the animation; the reaction
    // families below are for fighters that are not being knocked down.
    if (knockDown) {
      SetState(AnimStates::KNOCKINGDOWN);
      if (IsEnemy()) {
        Tell(InfoTextRequested{"Knockdown!!", _direction});
        PlayVoice("EnemyKO");
        if (slowMotionEffect) Tell(SlowMotionRequested{kKnockDownSlowMotion});
      } else {
        PlayVoice("PlayerKO");
      }
      SetAnimBool("KnockingDown", true);
      SetAnimBool("StandUp", false);
      SetAnimTrigger("KnockDown");
      _knockDownForce = Random::Range(2.5f, 3.25f);
      // Only the upward part is scaled: 2.0 to 3.0 normally, 1.0 to 1.5 for a fighter hit in the
      // air.
      AddForce(Vec2(_knockDownForce, Random::Range(2.0f, 3.0f) * liftFactor));
      EmitReaction(trace::outcome::kKnockdown, taken);
      return;
    }
    PlayVoice("Hurt");
    AddForce(Vec2(Random::Range(0.5f, 1.5f), 0.0f));
    if (IsEnemy()) Tell(InfoTextRequested{"Powered!", _direction});
    heavy = true;
  } else {
    PlayVoice("Hurt");
    PlaySound("NormalHit");
  }

  // A lying fighter must keep KNOCKDOWN, because ReactionFamily reads _state to choose the ground
  // reactions; setting HIT first would select a body reaction.
  const bool lying = _state == AnimStates::KNOCKDOWN;
  if (!lying) SetState(AnimStates::HIT);
  // Reactions given by the attack itself take precedence over the fighter's own set.
  const AnimationO& reaction = attackObject._customReactions.empty()
                                   ? Pick(ReactionFamily(attackObject, heavy, treatJumpAsFace))
                                   : Pick(attackObject._customReactions);
  if (lying && attackObject._attackType == AttackType::GroundAttack) {
    // Beaten while lying: it gets up right after.
    CancelStandUpInvoke();
    StandUpInvoke(kGroundBeatingStandUp);
  }
  SetAnimationState("Reaction", reaction);
  EmitReaction(heavy ? trace::outcome::kHeavy : trace::outcome::kWeak, taken);
}

// Chooses the list by the attack's type, its side and the heavy flag. A left face blow that is not
// heavy gives _leftFaceWeak.
const std::vector<AnimationO>& CharacterControl::ReactionFamily(const AttackO& attackObject, bool heavy,
                                                                bool treatJumpAsFace) const {
  const ReactionSet& r = *_reactions;
  const bool right = attackObject._attackDirection == AttackDirection::Right;
  AttackType type = attackObject._attackType;
  // Set only for a broken guard: the jump attack then follows the heavy flag instead of always
  // taking the heavy face list.
  if (type == AttackType::JumpAttack && treatJumpAsFace) type = AttackType::FaceAttack;
  switch (type) {
    case AttackType::FaceAttack:
      return right ? (heavy ? r._rightFaceHeavy : r._rightFaceWeak) : (heavy ? r._leftFaceHeavy : r._leftFaceWeak);
    case AttackType::BoddyAttack:
      return right ? (heavy ? r._rightBodyHeavy : r._rightBodyWeak) : (heavy ? r._leftBodyHeavy : r._leftBodyWeak);
    case AttackType::LegAttack:
      return right ? (heavy ? r._rightLegHeavy : r._rightLegWeak) : (heavy ? r._leftLegHeavy : r._leftLegWeak);
    case AttackType::JumpAttack:
      return right ? r._rightFaceHeavy : r._leftFaceHeavy;
    case AttackType::GroundAttack:
      if (_state == AnimStates::KNOCKDOWN) return r._ground;
      // A ground attack on a fighter that is not lying has no list of its own, so either heavy
      // body list is drawn with even odds.
      return Random::Range(0, 2) == 0 ? r._leftBodyHeavy : r._rightBodyHeavy;
  }
  return r._leftFaceWeak;
}

// Leaves health alone. The evasion list follows the side the attack comes with, and the trace
// reports no damage.
void CharacterControl::Dodge(const AttackO& attackObject) {
  const bool right = attackObject._attackDirection == AttackDirection::Right;
  const AnimationO& dodge = Pick(right ? _reactions->_rightFaceEskiv : _reactions->_leftFaceEskiv);
  PlayVoice("Jump");
  AddForce(Vec2(Random::Range(2.0f, 2.5f), 0.0f));  // a hop away from the attacker
  _attackLock = true;
  // It plays like an attack and ends through the same events.
  SetAnimationState("Attack", dodge);
  EmitReaction(trace::outcome::kDodged, 0.0f);
}

void CharacterControl::BlockBlow(const AttackO& attackObject) {
  PlaySound("DefendHit");
  _animationEvents->ShowDefendEffect(attackObject._hitPosition);
  AddForce(Vec2(Random::Range(1.5f, 2.0f), 0.0f));  // pushed away from the attacker
  // Health is unchanged here, but the event still makes the bar redraw.
  SetUIHealth();
  EmitReaction(trace::outcome::kBlocked, 0.0f);
}

// Reports _currentHealth as it stands at the call, so callers emit after SetHealth. With no known
// attacker the field is an empty string.
void CharacterControl::EmitReaction(const char* outcome, float damage) const {
  platform::Trace::Emit(trace::kReaction,
                        {{trace::field::kObj, platform::Trace::NameOf(gameObject())},
                         {trace::field::kBy, _lastAttacker ? platform::Trace::NameOf(_lastAttacker) : ""},
                         {trace::field::kOutcome, outcome},
                         {trace::field::kDamage, damage},
                         {trace::field::kHealth, _currentHealth}});
}

// ---- guarding ----

void CharacterControl::Defence(bool tf) {
  if (!tf) {
    // The animator's return to idle brings the state back to IDLE.
    SetAnimBool("Defence", false);
    return;
  }
  // CantDefence is asked only when raising the guard; lowering it always goes through.
  if (CantDefence()) return;
  SetAnimBool("Defence", true);
  SetState(AnimStates::DEFENCE);
}

// ---- health ----

void CharacterControl::SetHealth(float value) {
  // The value is a change, not a new level: TakeBlow passes -damage, and a positive value heals up
  // to the maximum.
  _currentHealth = std::clamp(_currentHealth + value, 0.0f, _maximumHealth);
  // Blows like 5/3 leave a few rounding units of health behind where their sum empties the
  // bar; that remainder is no health at all, or the fighter would need a blow on an empty bar.
  const float rounding = kHealthRoundingUnits * std::numeric_limits<float>::epsilon() * _maximumHealth;
  // For a maximum of 100 the threshold is about 0.00005. The snap to exactly 0 is what lets
  // IsDeath compare with 0.
  if (_currentHealth <= rounding) _currentHealth = 0.0f;
  if (IsEnemy()) Tell(HitTextRequested{_direction});
  SetUIHealth();
}

void CharacterControl::SetUIHealth() { Tell(HealthChanged{*this}); }

void CharacterControl::ShowHitEffect(float position) {
  _animationEvents->ShowHitEffect(position);
  if (_customHitEffect) {
    // The position is a height above the fighter's origin, not a point in the world.
    _customHitEffect->transform()->SetPosition(_myTransform->position() + Vec3(0.0f, position, 0.0f));
    // Switching off first gives an effect still active from the previous blow a fresh start.
    _customHitEffect->SetActive(false);
    _customHitEffect->SetActive(true);
  }
}

void CharacterControl::ShowDefendEffect(float position) { _animationEvents->ShowDefendEffect(position); }

// ---- death ----

bool CharacterControl::IsDeath() {
  // Above 0 this is a plain query; at 0 it performs the whole death, and a second call would
  // publish FighterDied again.
  if (_currentHealth != 0.0f) return false;  // health never goes below 0
  StopAllCoroutines();
  CancelInvoke();
  DropWeapon();

  const ReactionSet& r = *_reactions;
  // The choice reads _state and the KnockingDown flag, so it has to come before both are
  // overwritten at the end.
  const std::vector<AnimationO>& dies = _state == AnimStates::STANDINGUP     ? r._diesStandingUp
                                        : _animator->GetBool("KnockingDown") ? r._diesGround
                                                                             : r._diesStand;
  SetAnimationState("Die", Pick(dies));
  SetAnimBool("Death", true);
  PlaySound("HeavyHit");

  if (IsPlayer()) {
    _controller->StayInactive();
    PlayVoice("PlayerDeath");
    Tell(SlowMotionRequested{kPlayerDeathSlowMotion});
    // Handlers run synchronously, before _state becomes DEATH below, so they cannot rely on that
    // state.
    Tell(FighterDied{*this});
  } else if (IsEnemy()) {
    Tell(InfoTextRequested{"Defeated", _direction});
    if (_controller->IsBoss()) {
      PlaySound("BossDeath");
    } else {
      PlayVoice("EnemyDeath");
    }
    Tell(BlinkRequested{*gameObject(), kDeathBlinkDelay});
    Tell(SlowMotionRequested{kEnemyDeathSlowMotion});
    Tell(FighterDied{*this});
  }
  // From here CanReact refuses every further blow.
  SetState(AnimStates::DEATH);
  SetAnimBool("KnockingDown", false);
  CancelInvoke(kStandUp);
  SetAnimBool("StandUp", false);
  return true;
}

}  // namespace game
