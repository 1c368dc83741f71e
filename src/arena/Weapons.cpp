/*
 * Runs a weapon from lying free to its last landing. Start enters it in the stage's lists, and
 * Update keeps it within the stage while nobody holds it. Throw launches it and starts a coroutine
 * that calls Check4Hit each frame until a hit or a landing clears _throwedCheck. _throwed lasts
 * longer, up to the landing, where OnCollisionEnter either frees the weapon for another pick-up or
 * lets it vanish. Both the landing and the hits report to the trace under _holder.
 */
#include "arena/Weapons.h"

#include "arena/BreakableObj.h"
#include "arena/ThrownHits.h"
#include "arena/WeaponTrace.h"
#include "platform/assets/Fields.h"

#include <algorithm>

#include "audio/MakeNoise.h"
#include "camera/Flicker.h"
#include "fighter/CharacterControl.h"
#include "fighter/FightEvents.h"
#include "fighter/FightStage.h"
#include "meta/Config.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Objects.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace game {

using platform::Vec2;
using platform::Vec3;

namespace {
constexpr float kTossForce = 0.1f;
constexpr float kTorque = 20.0f;
constexpr float kLoudLanding = 4.0f;
constexpr float kVanishDelay = 0.5f;
constexpr float kFirstThrowCheck = 0.01f;
}  // namespace

void Weapons::DescribeFields(platform::Fields<Weapons>& f) {
  // Every designer-set value the fight reads is asked for: a weapon without one is a load
  // error, not a weapon that quietly fights with made-up numbers.
  f.Field("_enemyCantPick", &Weapons::_enemyCantPick)
      .Required("_damage", &Weapons::_damage)
      .Required("_throwDamage", &Weapons::_throwDamage)
      .Field("_pickUpRange", &Weapons::_pickUpRange)
      .Required("_animationHand", &Weapons::_animationHand)
      .Required("_useCount", &Weapons::_useCount)
      .Required("_defaultMaterail", &Weapons::_defaultMaterail)
      .Required("_shiningMaterial", &Weapons::_shiningMaterial)
      .Field("_broken", &Weapons::_broken)
      .Required("_weaponAttacks", &Weapons::_weaponAttacks)
      .Required("_throwForce", &Weapons::_throwForce)
      .Field("_instantHide", &Weapons::_instantHide)
      .Required("_throwCount", &Weapons::_throwCount)
      .Required("_throwAttack", &Weapons::_throwAttack)
      .Field("_attackEffect", &Weapons::_attackEffect)
      .Required("_hitSound", &Weapons::_hitSound)
      .Field("_breakSound", &Weapons::_breakSound)
      .Required("_dropSound", &Weapons::_dropSound);
}

// ---- hooks ----

void Weapons::Awake() {
  _myTransform = transform();
  _myRigidBody = GetComponent<platform::Rigidbody>();
  _flickerEffect = GetComponent<Flicker>();
  // Only one model is given to the flicker: the broken one if there is one, otherwise the first
  // child. The broken model stays hidden until BrokeWeapon swaps the two.
  if (_flickerEffect) {
    if (_broken) {
      _flickerEffect->GFX.push_back(_broken);
      _broken->SetActive(false);
    } else if (_myTransform->childCount() > 0) {
      _flickerEffect->GFX.push_back(_myTransform->GetChild(0)->gameObject());
    }
  }
  // A weapon that is already in a hand at this point must not shine as if it were free.
  if (!_picked) ShiningMaterial();
}

void Weapons::Start() {
  _stage = platform::Objects::FindObjectOfType<FightStage>();
  // Without a stage the weapon is in no list, Update leaves it alone and PlaySound looks for a
  // player in the scene.
  if (!_stage) return;
  _stage->AllWeapons().push_back(this);
  _stage->FreeWeapons().push_back(this);
}

void Weapons::Update() {
  if (_picked || !_stage) return;
  const StageBounds m = _stage->Bounds();
  const Vec3 was = _myTransform->position();
  Vec3 p = was;
  // Here up is the small end of x and down the large one, the order clamp needs.
  p.x = std::clamp(p.x, m.up, m.down);
  // One unit is kept free at both ends: with left -5 and right 5, z stays between -4 and 4.
  if (_stage->SpecialBossScene()) p.z = std::clamp(p.z, m.left + 1, m.right - 1);
  if (p != was) _myTransform->SetPosition(p);
}

void Weapons::OnCollisionEnter(const platform::Collision& collision) {
  if (collision.layer != platform::LayerMask::NameToLayer("Environment")) return;
  // Touching the ground ends the hit checks: the coroutine sees the flag on its next turn and
  // stops.
  _throwedCheck = false;
  if (glm::length(collision.relativeVelocity) > kLoudLanding) PlaySound(_dropSound);
  // A weapon that was not thrown, or one that touches the ground again after its landing, gets no
  // further than the sound.
  if (!_throwed) return;
  _throwed = false;
  WeaponTrace::Emit(_holder, *this, "land");
  // Throw has already taken its one off: a count of 2 is now 1 and the weapon is free again, a
  // count of 1 is now 0 and it vanishes.
  if (_throwCount > 0) {
    _picked = false;
    _enemyWantsToPick = false;
    if (_stage) _stage->FreeWeapons().push_back(this);
    ShiningMaterial();
    return;
  }
  // Out of throws: it blinks and vanishes.
  if (_flickerEffect) _flickerEffect->StartCoroutine(_flickerEffect->FlickerCoroutine(kVanishDelay));
  if (_stage) std::erase(_stage->AllWeapons(), this);
  WeaponTrace::Emit(_holder, *this, "vanish");
}

// ---- looks ----

void Weapons::ShiningMaterial() { ApplyMaterial(_shiningMaterial); }
void Weapons::DefaultMaterial() { ApplyMaterial(_defaultMaterail); }

// The model's own renderer takes the colour; its detail parts keep theirs (tape, a steel head)
// but glow with it, so the whole weapon shines while it lies free.
void Weapons::ApplyMaterial(const WeaponMaterial& material) {
  // A lambda has no name for itself inside its body, so it is handed itself as an argument to walk
  // down the children.
  auto glow = [&material](platform::Transform* part, auto& self) -> void {
    if (auto* r = part->gameObject()->GetComponent<platform::MeshRenderer>()) {
      r->emission = material.emission;
      r->shine = material.shine;
    }
    for (int i = 0; i < part->childCount(); ++i) self(part->GetChild(i), self);
  };
  auto apply = [&](platform::GameObject* model) {
    if (!model) return;
    glow(model->transform(), glow);
    if (auto* r = model->GetComponent<platform::MeshRenderer>()) r->color = material.color;
  };
  if (_myTransform && _myTransform->childCount() > 0) apply(_myTransform->GetChild(0)->gameObject());
  // Done even while the broken model is hidden, so that it has the right look when BrokeWeapon
  // shows it.
  apply(_broken);
}

void Weapons::BrokeWeapon() {
  if (_myTransform->childCount() > 0) _myTransform->GetChild(0)->gameObject()->SetActive(false);
  if (_broken) _broken->SetActive(true);
}

// ---- throw ----

void Weapons::Throw(int direction, unsigned mask) {
  // What an earlier throw met may be struck again by this one.
  _hitBefore.clear();
  _throwCount -= 1.0f;
  _throwed = true;
  _throwedCheck = true;
  _throwDirection = direction;
  HitLayerMask = mask;
  // A kinematic body does not answer to forces, so this must come before AddForce.
  if (_myRigidBody) _myRigidBody->SetKinematic(false);
  // Something right in front: a short toss that still strikes it.
  bool pointBlank = false;
  const int destroyable = platform::LayerMask::NameToLayer("DestroyableObject");
  // Box is used here instead of Scan because it leaves _hitBefore empty; otherwise the target
  // found now would count as already met and the flight would pass it by.
  for (platform::Collider* c : ThrownHits::Box(_myTransform->position(), _throwAttack.CollSize, HitLayerMask)) {
    if (c->gameObject()->layer == destroyable) {
      pointBlank = true;
      break;
    }
    const CharacterControl* fighter = c->gameObject()->GetComponentInParent<CharacterControl>();
    // Fighters who are down or dead don't shorten the throw, since Check4Hit would not strike them
    // either.
    if (fighter && fighter->_state != AnimStates::KNOCKDOWN && fighter->_state != AnimStates::DEATH) {
      pointBlank = true;
      break;
    }
  }
  AddForce(pointBlank ? Vec2(kTossForce, 0.0f) : _throwForce, static_cast<float>(direction));
  StartCoroutine(ThrowCheck4Hit());
}

void Weapons::AddForce(const Vec2& force, float direction) {
  if (!_myRigidBody) return;
  const float scale = platform::Time::fixedDeltaTime() * Config::FORCE_MULTIPLYER;
  // Old motion is cleared first, so the push alone decides the flight instead of adding to it.
  _myRigidBody->SetVelocity(Vec3(0.0f));
  _myRigidBody->SetAngularVelocity(Vec3(0.0f));
  // Direction turns only the z part: a force of (3, 1) with direction -1 gives -3 along z and
  // still 1 upward, both times scale.
  _myRigidBody->AddForce(Vec3(0.0f, force.y * scale, force.x * direction * scale));
  _myRigidBody->AddRelativeTorque(Vec3(0.0f, -direction * kTorque * scale, 0.0f));
}

platform::Routine Weapons::ThrowCheck4Hit() {
  co_await platform::WaitForSeconds(kFirstThrowCheck);
  // Tested before each check, so a weapon that lands during the first short wait makes none.
  while (_throwedCheck) {
    Check4Hit();
    co_await platform::NextFrame();
  }
}

void Weapons::Check4Hit() {
  bool hit = false;
  // The scan also remembers those skipped below, so a carried object or a downed fighter met once
  // is passed over for the rest of this throw.
  const ThrownHits met = ThrownHits::Scan(_myTransform->position(), _throwAttack.CollSize, HitLayerMask, _hitBefore);
  // One carried in someone's hands is not hit, as a fighter's blows pass it too.
  std::vector<BreakableObj*> struck;
  for (BreakableObj* object : met.objects) {
    if (object->_lifted) continue;
    struck.push_back(object);
    hit = true;
  }
  for (CharacterControl* target : met.fighters) {
    if (!target->CanReact(_throwAttack)) continue;
    if (target->_state == AnimStates::KNOCKDOWN || target->_state == AnimStates::DEATH) continue;
    // Direction and attacker are set before MakeReaction so that they are in place while the
    // target reacts.
    target->_attackDirection = _throwDirection;
    target->_lastAttacker = gameObject();
    // The damage is _currentDamage, which Throw does not set; it must be right before the weapon
    // flies.
    target->MakeReaction(_throwAttack, _currentDamage, this, true, true);
    hit = true;
  }
  ThrownHits::Break(struck, gameObject(), _throwDirection);
  if (!hit) return;
  _throwedCheck = false;
  // The weapon bounces off upward, drifting up to 0.5 to either side, which is why direction is
  // simply 1. _throwed is still set, so the coming landing is handled as the end of the throw.
  AddForce(Vec2(platform::Random::Range(-0.5f, 0.5f), platform::Random::Range(0.9f, 1.1f)), 1.0f);
  if (!_instantHide) return;
  gameObject()->SetActive(false);
  WeaponTrace::Emit(_holder, *this, "vanish");
}

void Weapons::PlaySound(const std::string& name) const {
  if (name.empty()) return;
  // The stage's sound player answers; a weapon on no stage uses the scene's, if any.
  if (_stage) {
    _stage->Events().Publish(SoundRequested{name, 1.0f});
  } else if (MakeNoise* noise = platform::Objects::FindObjectOfType<MakeNoise>()) {
    noise->PlaySFX(name);
  }
}

}  // namespace game
