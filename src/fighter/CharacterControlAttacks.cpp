// Attack commands, combos, the attack routine, the hit box and the hit check of a fighter.
#include <algorithm>

#include "arena/BreakableObj.h"
#include "arena/Weapons.h"
#include "fighter/CharacterControl.h"
#include "fighter/CharacterControlTell.h"
#include "fighter/FighterController.h"
#include "meta/TraceEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace game {

using platform::Random;
using platform::Vec2;
using platform::Vec3;

namespace {
constexpr float kComboWindow = 1.0f;
constexpr float kJumpAttackMinHeight = 0.6f;
constexpr float kJumpAttackFirstCheck = 0.1f;
constexpr float kLandedShake = 0.1f;
// DrawHitBox centres the box 1.0 above the origin, so a half-height of 1.7 spans -0.7 to 2.7 and
// takes in a fighter lying on the floor.
const Vec2 kGroundFightBox{1.0f, 1.7f};

int RandomIndex(size_t count) { return Random::Range(0, static_cast<int>(count)); }

bool Usable(const DataAsset<AttackSet>& set) { return set.valid() && !set->_attacks.empty(); }

// The fighter a collider belongs to (its collider may sit on a child of the fighter).
CharacterControl* FighterOf(const platform::Collider* c) {
  return c->gameObject()->GetComponentInParent<CharacterControl>();
}
}  // namespace

// The initializers are positional and must follow the member order of ComboKind. Several
// neighbours share a type, so a swapped pair would still compile.
const CharacterControl::ComboKind CharacterControl::kPunch{
    &CharacterControl::_punches,    &CharacterControl::_punchInd,    &CharacterControl::_kickInd,
    &CharacterControl::_kicks,      &CharacterControl::_jumpPunches, &CharacterControl::_groundPunches,
    &CharacterControl::_punchBacks, &CharacterControl::_punchDamage, true};
const CharacterControl::ComboKind CharacterControl::kKick{
    &CharacterControl::_kicks,     &CharacterControl::_kickInd,    &CharacterControl::_punchInd,
    &CharacterControl::_punches,   &CharacterControl::_jumpKicks,  &CharacterControl::_groundKicks,
    &CharacterControl::_kickBacks, &CharacterControl::_kickDamage, false};

// ---- commands ----

void CharacterControl::PunchCombo() { ForwardCombo(kPunch); }
void CharacterControl::KickCombo() { ForwardCombo(kKick); }
void CharacterControl::BackPunchCombo() { BackCombo(kPunch); }
void CharacterControl::BackKickCombo() { BackCombo(kKick); }

bool CharacterControl::AttackPreamble(const ComboKind& kind) {
  if (CantAttack()) return false;
  if (_lifting) {
    LiftThrow();  // a carried object is thrown instead
    return false;
  }
  // Stored before any attack starts, because Check4Hit reads it when the blow lands.
  _currentDamage = this->*kind.damage;
  if (_state != AnimStates::GRAB) return true;
  // Holding someone: the finishing blow of a set, which ends the hold.
  if (_waitingGrabReaction) return false;
  // A ground hold stops here even when there is no usable ground set; the forward sets are for
  // standing holds.
  if (_groundGrab) {
    if (Usable(this->*kind.ground)) PrepeareAttack(*(this->*kind.ground));
    return false;
  }
  const auto& sets = this->*kind.forward;
  this->*kind.ownInd = RandomIndex(sets.size());
  const AttackSet& set = *sets[static_cast<size_t>(this->*kind.ownInd)];
  // Points at the last attack: in a set of four the index is 3. PrepeareAttack uses it for
  // combo-style sets, while other sets still draw at random.
  _comboInd = static_cast<int>(set._attacks.size()) - 1;
  PrepeareAttack(set);
  return false;
}

void CharacterControl::ForwardCombo(const ComboKind& kind) {
  if (!AttackPreamble(kind)) return;
  SetAnimFloat("Speed", 0.0f);
  if (_state == AnimStates::JUMP || _state == AnimStates::AIR) {
    // Too close to the ground the command is dropped, and the return below keeps a ground attack
    // from starting in mid-air.
    if (DistanceToGround() > kJumpAttackMinHeight && Usable(this->*kind.jump)) PrepeareAttack(*(this->*kind.jump));
    return;
  }
  if (kind.usesWeapons && WeaponAction()) return;
  if (Usable(this->*kind.ground) && GroundFight()) {
    PrepeareAttack(*(this->*kind.ground));
    return;
  }
  // A following attack of the other kind continues the combo in a freshly drawn set.
  this->*kind.otherInd = RandomIndex((this->*kind.otherForward).size());
  const auto& sets = this->*kind.forward;
  int& ind = this->*kind.ownInd;
  ind = std::clamp(ind, 0, static_cast<int>(sets.size()) - 1);
  // Index 3 in a set of three wraps to 0, and 0 draws a new set below. While the index is above 0
  // the set stays the same, so a combo runs through one set.
  if (_comboInd >= static_cast<int>(sets[static_cast<size_t>(ind)]->_attacks.size())) _comboInd = 0;
  if (_comboInd == 0) ind = RandomIndex(sets.size());
  if (_test) ind = static_cast<int>(sets.size()) - 1;
  PrepeareAttack(*sets[static_cast<size_t>(ind)]);
}

void CharacterControl::BackCombo(const ComboKind& kind) {
  if (!AttackPreamble(kind)) return;
  SetAnimFloat("Speed", 0.0f);
  if (Usable(this->*kind.back)) PrepeareAttack(*(this->*kind.back));
}

void CharacterControl::PrepeareAttack(const AttackSet& attackSet) {
  if (attackSet._attacks.empty()) return;
  int index = 0;
  if (attackSet._comboStyle) {
    // A combo index past the end of this set (a switch to a shorter set) restarts the combo.
    if (_comboInd >= static_cast<int>(attackSet._attacks.size())) _comboInd = 0;
    index = _comboInd;
  } else {
    // Without combo style the draw ignores _comboInd, and the cancel timer below is left alone.
    index = RandomIndex(attackSet._attacks.size());
  }
  platform::Trace::Emit(trace::kAttack, {{trace::field::kObj, platform::Trace::NameOf(gameObject())},
                                         {trace::field::kSet, attackSet._assetName},
                                         {trace::field::kIndex, index}});
  StartCoroutine(MakeAttack(attackSet._attacks[static_cast<size_t>(index)]));
  if (attackSet._comboStyle) {
    // The pending call is replaced, so the window counts from the latest attack: a second without
    // a new one returns the combo to its first blow.
    CancelInvoke(kCancelCombo);
    Invoke(kCancelCombo, kComboWindow, &CharacterControl::CancelCombo);
  }
}

// The attack is taken by value because the routine lives on across its waits and must not depend
// on the caller's object.
platform::Routine CharacterControl::MakeAttack(AttackO attackObject) {
  // Each attack starts with an empty list, so a collider struck by the previous blow can be struck
  // again.
  _hitBefore.clear();
  _usedWeapon = nullptr;
  SetState(AnimStates::ATTACK);
  _attackLock = true;
  _currentAttackObject = attackObject;
  SetAnimationState("Attack", attackObject.Attack);
  // Ground attacks are timed by their clip's events; an air attack strikes every frame.
  if (attackObject._attackType != AttackType::JumpAttack) co_return;
  SetAnimBool("JumpAttacking", true);
  SetState(AnimStates::JUMPATTACK);
  co_await platform::WaitForSeconds(kJumpAttackFirstCheck);
  // Runs until something else changes the state. Checking every frame does not multiply the
  // damage, since _hitBefore admits each collider once per attack.
  while (_state == AnimStates::JUMPATTACK) {
    Check4Hit();
    co_await platform::NextFrame();
  }
}

void CharacterControl::CancelCombo() { _comboInd = 0; }

// Opens the lock: from here CantAttack lets the next attack in although the state may still be
// ATTACK. After a back attack the model yaw is also brought back in line with _direction.
void CharacterControl::AttackLock() {
  _attackLock = false;
  if (_backAttack) {
    _rot = _direction == 1 ? 0.0f : 180.0f;
    _backAttack = false;
  }
}

// ---- hit detection ----

std::vector<platform::Collider*> CharacterControl::DrawHitBox(const Vec2& CollSize) const {
  const Vec3 p = _myTransform->position();
  const float d = static_cast<float>(_direction);
  // The box starts at the fighter and extends forward: at z 10, facing -1 with a reach of 1, the
  // centre is 9.5 and the box covers 9 to 10. _hitZdistance is the half-width along x.
  const Vec3 center(p.x, p.y + 1.0f, p.z + CollSize.x * d * 0.5f);
  const Vec3 halfExtents(_hitZdistance, CollSize.y, CollSize.x * 0.5f);
  return platform::Physics::OverlapBox(center, halfExtents, platform::Identity(), HitLayerMask);
}

bool CharacterControl::GroundFight() const {
  for (platform::Collider* c : DrawHitBox(kGroundFightBox)) {
    if (c->gameObject()->layer == DestroyableObjectLayer) continue;
    const CharacterControl* fighter = FighterOf(c);
    if (fighter && fighter != this && fighter->_state == AnimStates::KNOCKDOWN) return true;
  }
  return false;
}

void CharacterControl::Check4Hit() {
  const AttackO attack = _currentAttackObject;
  const std::vector<platform::Collider*> found = DrawHitBox(attack.CollSize);
  bool counting = false;
  for (platform::Collider* c : found) {
    if (std::find(_hitBefore.begin(), _hitBefore.end(), c) != _hitBefore.end()) continue;
    // Remembered before the checks below, so a target that cannot react now is not tried again
    // during this attack.
    _hitBefore.push_back(c);
    if (c->gameObject()->layer == DestroyableObjectLayer) {
      BreakableObj* obj = c->gameObject()->GetComponentInParent<BreakableObj>();
      if (obj && !obj->_lifted) {
        obj->_breaker = gameObject();
        obj->Breake(_direction);
      }
      // A breakable object never sets counting, so striking only objects neither advances the
      // combo nor wears the weapon.
      continue;
    }
    CharacterControl* target = FighterOf(c);
    if (!target || target == this || !target->CanReact(attack)) continue;
    if (IsPlayer() && target->IsEnemy()) target->_controller->Defence();  // it may guard first
    target->_attackDirection = _direction;
    // Read before MakeReaction, which may change the target's state. Blows on a falling or lying
    // fighter hurt but do not advance the combo.
    if (target->_state != AnimStates::KNOCKINGDOWN && target->_state != AnimStates::KNOCKDOWN) counting = true;
    // Any speed multiplier above 1 doubles the blow: 10 becomes 20, whatever the multiplier's
    // size.
    const float damage = _currentDamage * (_powerUpSpeedMultiplyer > 1.0f ? 2.0f : 1.0f);
    target->_lastAttacker = gameObject();
    target->MakeReaction(attack, damage, _usedWeapon, _usedWeapon != nullptr, true);
  }
  if (_test) {
    // In test mode the combo advances even on a miss, so every attack of a set can be seen without
    // an opponent.
    _comboInd += 1;
    return;
  }
  // found still includes colliders struck earlier in this attack, so only a box with nothing in it
  // breaks the combo.
  if (found.empty()) {
    _comboInd = 0;
    return;
  }
  if (IsPlayer()) _standingGrabCount = 0;
  Tell(CameraShakeRequested{kLandedShake});
  if (!counting) return;
  // The next command within the combo window plays the following attack; ForwardCombo wraps the
  // index at the end of the set.
  _comboInd += 1;
  if (_usedWeapon) WearWeapon();  // one use per landed attack
}

}  // namespace game
