// Weapons in a fighter's hands: finding them in range, picking them up, swinging, wearing
// out, throwing them away, dropping them when hit and starting a level armed.
#include <algorithm>

#include "arena/WeaponTrace.h"
#include "arena/Weapons.h"
#include "fighter/CharacterControl.h"
#include "fighter/FightStage.h"
#include "meta/RequiredAssets.h"
#include "meta/TraceEvents.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using platform::Vec3;

namespace {

// A weapon's own data is never changed by a swing: the fighter plays a copy, mirrored when
// held in the hand its animations were not made for.
AttackO HandCopy(const AttackO& attack, bool mirrored) {
  AttackO copy = attack;
  if (mirrored) {
    // The flag is toggled, not set, so an animation already mirrored returns to its plain form.
    // The attack side swaps with it, which keeps the victim's left or right reaction in step with
    // the visible swing.
    copy.Attack._mirrorAnimation = !copy.Attack._mirrorAnimation;
    copy._attackDirection =
        copy._attackDirection == AttackDirection::Left ? AttackDirection::Right : AttackDirection::Left;
  }
  return copy;
}

// A two-handed weapon has Both on each side of the comparison and is therefore never mirrored.
bool HeldOffHand(const Weapons& w) { return w.holdedHand != w._animationHand; }

}  // namespace

// Keeps _weaponsInRange in step with the stage's free weapons: each is added once on entering its
// own pick-up range and removed on leaving it or when someone picks it up.
void CharacterControl::CheckWeaponInRange() {
  if (!_stage) return;
  const Vec3 p = _myTransform->position();
  for (Weapons* w : _stage->FreeWeapons()) {
    // A weapon in someone's hand is out of reach wherever the hand is.
    const bool inRange = !w->_picked && glm::distance(p, w->transform()->position()) < w->_pickUpRange;
    const auto it = std::find(_weaponsInRange.begin(), _weaponsInRange.end(), w);
    if (inRange && it == _weaponsInRange.end()) {
      _weaponsInRange.push_back(w);
    } else if (!inRange && it != _weaponsInRange.end()) {
      _weaponsInRange.erase(it);
    }
  }
}

// Picking up comes before swinging, so an armed fighter with a free hand takes a weapon in reach
// first. False means that no weapon was picked or used.
bool CharacterControl::WeaponAction() {
  if (CanPickWeapon()) return true;
  if (_holdedWeaopons.empty()) return false;
  UseWeapon();
  return true;
}

bool CharacterControl::CanPickWeapon() {
  if (_weaponsInRange.empty() || _state != AnimStates::IDLE || _lifting) return false;
  const Vec3 p = _myTransform->position();
  Weapons* candidate = nullptr;
  float best = 0.0f;
  for (Weapons* w : _weaponsInRange) {
    // The list may be older than another fighter's pick, so the flag is checked again.
    if (w->_picked) continue;
    const float d = glm::distance(p, w->transform()->position());
    // The nearest weapon wins; at equal distance the one found first stays.
    if (!candidate || d < best) {
      candidate = w;
      best = d;
    }
  }
  if (!candidate) return false;

  float handValue = 0.0f;
  // A two-handed weapon needs both hands empty. The first one-handed weapon goes to the right hand
  // and the second to the other hand; anything more is refused. handValue tells the animator
  // which: 0 both, 1 right, -1 left.
  if (candidate->_animationHand == Hand::Both) {
    if (!_holdedWeaopons.empty()) return false;
    candidate->holdedHand = Hand::Both;
  } else if (_holdedWeaopons.empty()) {
    candidate->holdedHand = Hand::Right;
    handValue = 1.0f;
  } else if (_holdedWeaopons.size() == 1 && _holdedWeaopons.front()->holdedHand != Hand::Both) {
    const bool rightTaken = _holdedWeaopons.front()->holdedHand == Hand::Right;
    candidate->holdedHand = rightTaken ? Hand::Left : Hand::Right;
    handValue = rightTaken ? -1.0f : 1.0f;
  } else {
    return false;
  }
  // The weapon counts as held from here, before the animation brings it to the hand.
  _holdedWeaopons.push_back(candidate);
  PickWeapon(candidate, handValue);
  return true;
}

// _pickedWeapon stays set and attacks stay locked until ParentWeaponToHand attaches the weapon and
// clears both.
void CharacterControl::PickWeapon(Weapons* weapon, float ind) {
  SetWeaponValues(weapon);
  _pickedWeapon = weapon;
  SetState(AnimStates::PICK);
  _attackLock = true;
  SetAnimFloat("PickHand", ind);
  SetAnimTrigger("PickUp");
  WeaponTrace::Emit(gameObject(), *weapon, "pick");
}

void CharacterControl::SetWeaponValues(Weapons* weapon) {
  if (weapon->_myRigidBody) {
    weapon->_myRigidBody->SetVelocity(Vec3(0.0f));
    weapon->_myRigidBody->SetAngularVelocity(Vec3(0.0f));
    // A kinematic body follows the hand instead of being moved by forces; DropWeapon turns this
    // off again.
    weapon->_myRigidBody->SetKinematic(true);
  }
  weapon->_picked = true;
  weapon->_holder = gameObject();
  weapon->DefaultMaterial();
  // Computed from the base damage at every pick, so multipliers of earlier holders and a throw's
  // value do not carry over.
  weapon->_currentDamage = weapon->_damage * _weaponDamageMuliplyer;
}

void CharacterControl::WeaponPicked() {
  if (IsPlayer()) PlaySound("Pick");
  ParentWeaponToHand();
}

void CharacterControl::ParentWeaponToHand() {
  // With no pick pending this does nothing, so a repeated call is harmless to the lock and the
  // weapon.
  if (!_pickedWeapon) return;
  // A two-handed weapon hangs from the right holder.
  platform::Transform* hand = _pickedWeapon->holdedHand == Hand::Left ? LeftHandWeaponHolder : RightHandWeaponHolder;
  platform::Transform* t = _pickedWeapon->transform();
  t->SetParent(hand, false);
  t->SetLocalPosition(Vec3(0.0f));
  t->SetLocalRotation(platform::Identity());
  _pickedWeapon = nullptr;
  _attackLock = false;
}

// Needs at least one held weapon, which WeaponAction checks before calling.
void CharacterControl::UseWeapon() {
  Weapons* weapon = _holdedWeaopons.front();
  if (_holdedWeaopons.size() == 2) {
    // The index follows the order in the held list, not the hand: 0 is the weapon taken first.
    weapon = _holdedWeaopons[static_cast<size_t>(_switchHandInd)];
    _switchHandInd = _switchHandInd == 0 ? 1 : 0;  // the hands alternate
  }
  // A weapon with no uses left is thrown instead of swung. With a count of 1, one swing that wears
  // it brings it to 0 and the next use throws it, unless it broke.
  if (weapon->_useCount <= 0) {
    ThrowWeapon(weapon);
    return;
  }
  if (weapon->_attackEffect) {
    weapon->_attackEffect->SetActive(false);
    weapon->_attackEffect->SetActive(true);
  }
  const auto& attacks = weapon->_weaponAttacks;
  // The upper bound is exclusive: three attacks give 0, 1 or 2. The list must not be empty.
  const int index = platform::Random::Range(0, static_cast<int>(attacks.size()));
  const AttackO& drawn = attacks[static_cast<size_t>(index)];
  _currentDamage = weapon->_currentDamage;
  platform::Trace::Emit(trace::kAttack, {{trace::field::kObj, platform::Trace::NameOf(gameObject())},
                                         {trace::field::kSet, weapon->gameObject()->name},
                                         {trace::field::kIndex, index}});
  WeaponTrace::Emit(gameObject(), *weapon, "swing", _currentDamage);
  StartCoroutine(MakeAttack(HandCopy(drawn, HeldOffHand(*weapon))));
  _usedWeapon = weapon;  // the routine's first step cleared it
}

// Needs _usedWeapon to be set, which UseWeapon does after starting the attack.
void CharacterControl::WearWeapon() {
  Weapons* weapon = _usedWeapon;
  weapon->_useCount -= 1;
  WeaponTrace::Emit(gameObject(), *weapon, "wear");
  // Testing for exactly 0 makes the break happen once, on the step from 1 to 0. The weapon is
  // still read after BrokeWeapon, so that call must leave the object alive.
  if (weapon->_useCount == 0 && weapon->_broken) {
    weapon->BrokeWeapon();
    PlaySound(weapon->_breakSound);
    WeaponTrace::Emit(gameObject(), *weapon, "break");
  }
}

void CharacterControl::ThrowWeapon(Weapons* weapon) {
  // A throw damage of 10 with a multiplier of 1.5 gives 15, or 30 while powered up.
  weapon->_currentDamage =
      weapon->_throwDamage * _weaponDamageMuliplyer * (_powerUpSpeedMultiplyer > 1.0f ? 2.0f : 1.0f);
  // Only marks the weapon; it stays in the hand and in the held list until WeaponThrowed releases
  // it.
  _throwedWeapon = weapon;
  platform::Trace::Emit(trace::kAttack, {{trace::field::kObj, platform::Trace::NameOf(gameObject())},
                                         {trace::field::kSet, weapon->gameObject()->name},
                                         {trace::field::kIndex, 0}});
  SetState(AnimStates::ATTACK);
  _attackLock = true;
  AnimationO throwAnimation = HandCopy(weapon->_throwAttack, HeldOffHand(*weapon)).Attack;
  SetAnimationState("Attack", throwAnimation);
}

void CharacterControl::WeaponThrowed() {
  Weapons* weapon = _throwedWeapon;
  // Without a pending throw there is nothing to release, and _attackLock stays as it is.
  if (!weapon) return;
  std::erase(_holdedWeaopons, weapon);
  _attackLock = false;
  weapon->transform()->SetParent(nullptr, true);
  if (_stage) std::erase(_stage->FreeWeapons(), weapon);
  WeaponTrace::Emit(gameObject(), *weapon, "throw", weapon->_currentDamage);
  weapon->Throw(_direction, HitLayerMask);
  _throwedWeapon = nullptr;
}

void CharacterControl::DropWeapon() {
  for (Weapons* w : _holdedWeaopons) {
    // Clearing the flag lets CheckWeaponInRange offer the weapon again, whereas a thrown one is
    // taken off the free list.
    w->_picked = false;
    w->_enemyWantsToPick = false;
    w->transform()->SetParent(nullptr, true);
    if (w->_myRigidBody) w->_myRigidBody->SetKinematic(false);
    w->AddForce(platform::Vec2(platform::Random::Range(-0.5f, 0.5f), platform::Random::Range(0.5f, 1.2f)), 1.0f);
    w->ShiningMaterial();
    WeaponTrace::Emit(gameObject(), *w, "drop");
  }
  _holdedWeaopons.clear();
}

void CharacterControl::AlreadyHasWeapon() {
  auto give = [this](int index, Hand hand) {
    platform::GameObject* o =
        platform::Resources::Spawn(RequiredAssets::WeaponPath(index), Vec3(0.0f), platform::Identity());
    // ParentWeaponToHand works on _pickedWeapon and clears it, so each weapon must be attached
    // before the next is given.
    _pickedWeapon = o->GetComponent<Weapons>();
    _pickedWeapon->holdedHand = hand;
    _holdedWeaopons.push_back(_pickedWeapon);
    SetWeaponValues(_pickedWeapon);
    ParentWeaponToHand();
  };
  // Index 0 means no weapon, and a two-handed one rules out the other two.
  if (_bothtHandWeapon != 0) {
    give(_bothtHandWeapon, Hand::Both);
    return;
  }
  if (_leftHandWeapon != 0) give(_leftHandWeapon, Hand::Left);
  if (_rightHandWeapon != 0) give(_rightHandWeapon, Hand::Right);
}

}  // namespace game
