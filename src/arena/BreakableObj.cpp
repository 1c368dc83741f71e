/*
 * Runs an arena object that stands still until something breaks it, then releases what it holds.
 * Awake freezes the body and detaches the debris; Drop and Throw set the body moving. A thrown
 * object reaches Breake either through ThrowCheck4Hit, which scans for targets frame by frame, or
 * through OnCollisionEnter when it lands, while a dropped one has only the landing. Breake makes
 * the releases in a fixed order, traces them and switches the object off, and that inactive state
 * is what stops a second break.
 */
#include "arena/BreakableObj.h"

#include <nlohmann/json.hpp>
#include "arena/ThrownHits.h"
#include "platform/assets/Fields.h"

#include <algorithm>

#include "audio/MakeNoise.h"
#include "camera/Flicker.h"
#include "fighter/CharacterControl.h"
#include "fighter/FightEvents.h"
#include "fighter/FightStage.h"
#include "meta/Config.h"
#include "meta/TraceEvents.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Objects.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using platform::Random;
using platform::Vec2;
using platform::Vec3;

namespace {
constexpr float kTorque = 40.0f;
constexpr float kFirstThrowCheck = 0.01f;
constexpr float kDebrisBlinkDelay = 1.0f;
constexpr float kGroundProbeHeight = 1.0f;
constexpr float kGroundProbeLength = 10.0f;
constexpr const char* kWeaponFolder = "items/";

bool TemplateExists(const std::string& path) { return platform::Engine::Current().resources().TemplateExists(path); }

float PushScale() { return platform::Time::fixedDeltaTime() * Config::FORCE_MULTIPLYER; }

void RequirePercent(float value, const char* field, platform::DecodeContext& ctx) {
  // NaN fails both comparisons, so it is reported as well.
  if (value >= 0.0f && value <= 100.0f) return;
  platform::PathScope scope(ctx, field);
  ctx.Fail("a percent from 0 to 100");
}

}  // namespace

void BreakableObj::DescribeFields(platform::Fields<BreakableObj>& f) {
  f.Field("_breakSound", &BreakableObj::_breakSound)
      .Required("_liftAnimation", &BreakableObj::_liftAnimation)
      .Required("_liftOwerWriteAnimation", &BreakableObj::_liftOwerWriteAnimation)
      .Required("_throwAttack", &BreakableObj::_throwAttack)
      .Field("_throwDamage", &BreakableObj::_throwDamage)
      .Field("_throwForce", &BreakableObj::_throwForce)
      .Field("_orangeCount", &BreakableObj::_orangeCount)
      .Field("_spawnBananaChance", &BreakableObj::_spawnBananaChance)
      .Field("_bananaHealthPercent", &BreakableObj::_bananaHealthPercent)
      .Field("_spawnWeapons", &BreakableObj::_spawnWeapons)
      .Field("_spawnChance", &BreakableObj::_spawnChance);
}

void BreakableObj::ValidateFields(platform::DecodeContext& ctx) const {
  RequirePercent(_spawnBananaChance, "_spawnBananaChance", ctx);
  RequirePercent(_spawnChance, "_spawnChance", ctx);
  platform::PathScope scope(ctx, "_spawnWeapons");
  for (size_t i = 0; i < _spawnWeapons.size(); ++i) {
    // ReleaseWeapon uses these numbers as indexes into WeaponNames without checking again, so this
    // test keeps that lookup in range.
    if (_spawnWeapons[i] >= 0 && _spawnWeapons[i] < static_cast<int>(Config::WeaponNames.size())) continue;
    platform::PathScope item(ctx, i);
    ctx.Fail("a weapon type from 0 to " + std::to_string(Config::WeaponNames.size() - 1));
  }
}

// ---- creation ----

void BreakableObj::Awake() {
  // May be null for an object outside a stage; the uses below test for it.
  _stage = platform::Objects::FindObjectOfType<FightStage>();
  _myRigidBody = GetComponent<platform::Rigidbody>();
  // A kinematic body is not moved by forces or gravity, so the object stays put until Drop or
  // Throw clears this.
  if (_myRigidBody) _myRigidBody->SetKinematic(true);
  platform::Transform* t = transform();
  // The order of the children matters: the first is the whole object, the second its debris.
  if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(true);
  if (t->childCount() > 1) {
    _breakeGfx = t->GetChild(1)->gameObject();
    _flicker = _breakeGfx->GetComponent<Flicker>();
    // The debris outlives the object, which is switched off when it breaks.
    _breakeGfx->transform()->SetParent(_stage ? _stage->StageTransform() : nullptr, true);
    _breakeGfx->SetActive(false);
  }
  EnvironmentLayer = platform::LayerMask::NameToLayer("Environment");
}

// ---- breaking ----

void BreakableObj::Breake(int direction) {
  if (!gameObject()->activeSelf()) return;  // two blows in one frame break it once
  PlaceDebris();
  if (_breakeGfx) {
    _breakeGfx->SetActive(true);
    // The routine is started on the debris's own Flicker, not on this object, which is switched
    // off at the end of Breake. The debris is made active first.
    if (_flicker) _flicker->StartCoroutine(_flicker->FlickerCoroutine(kDebrisBlinkDelay));
  }
  if (!_breakSound.empty()) {
    // The stage's sound player answers; an object on no stage uses the scene's, if any.
    if (_stage) {
      _stage->Events().Publish(SoundRequested{_breakSound, 1.0f});
    } else if (MakeNoise* noise = platform::Objects::FindObjectOfType<MakeNoise>()) {
      noise->PlaySFX(_breakSound);
    }
  }
  const int oranges = ReleaseOranges();
  const bool banana = ReleaseBanana(direction);
  const std::string weapon = ReleaseWeapon(direction);
  EmitBreak(oranges, banana, weapon);
  // Comes last because the steps above still work from this object. From here on activeSelf is
  // false and a further Breake returns at once.
  gameObject()->SetActive(false);
}

void BreakableObj::PlaceDebris() {
  if (!_breakeGfx) return;
  platform::RaycastHit hit;
  // The ray starts 1 above the object, so ground level with its origin is still found, and with a
  // length of 10 it reaches 9 below. Without a hit the debris stays where it was.
  const Vec3 origin = transform()->position() + Vec3(0.0f, kGroundProbeHeight, 0.0f);
  if (platform::Physics::Raycast(origin, Vec3(0.0f, -1.0f, 0.0f), kGroundProbeLength, 1u << EnvironmentLayer, hit)) {
    _breakeGfx->transform()->SetPosition(hit.point);
  }
}

// The match pooled exactly this object's oranges at set-up; an object given oranges the pool
// does not hold throws none of them (the match logs the shortage). The count is what it held.
int BreakableObj::ReleaseOranges() {
  if (_stage) _stage->ThrowOranges(transform()->position(), _orangeCount);
  return _orangeCount;
}

bool BreakableObj::ReleaseBanana(int direction) {
  const int r = Random::Range(0, 100);
  // The roll is a whole number from 0 to 99. A chance of 25 wins on 0 to 24, which is 25 times in
  // 100; 0 never wins and 100 always does.
  if (!(_spawnBananaChance > static_cast<float>(r))) return false;
  // A direction of 0 counts as 1, so the banana always gets a side to fly to.
  if (_stage) _stage->ThrowBanana(transform()->position(), direction < 0 ? -1 : 1, _bananaHealthPercent);
  return true;
}

std::string BreakableObj::ReleaseWeapon(int direction) {
  // Returns before any roll, so an object without weapons draws no random number here. Moving the
  // roll up would shift the sequence of a seeded run.
  if (_spawnWeapons.empty()) return "";
  const int r = Random::Range(0, 100);
  if (!(_spawnChance > static_cast<float>(r))) return "";
  // Each entry is equally likely, so a repeated type weighs more: {2, 2, 5} gives type 2 two times
  // in three.
  const int pick = _spawnWeapons[static_cast<size_t>(Random::Range(0, static_cast<int>(_spawnWeapons.size())))];
  const std::string name = Config::WeaponNames[static_cast<size_t>(pick)];
  const std::string path = kWeaponFolder + name;
  if (!TemplateExists(path)) return name;
  platform::GameObject* weapon = platform::Resources::Spawn(path, transform()->position(), platform::Identity());
  if (auto* body = weapon->GetComponent<platform::Rigidbody>()) {
    const float f = PushScale();
    // Mostly upward, with a smaller push along z in the direction of the blow and a slight scatter
    // to either side in x.
    body->AddForce(
        Vec3(Random::Range(-0.2f, 0.2f) * f, 1.5f * f, Random::Range(0.2f, 0.4f) * static_cast<float>(direction) * f));
  }
  return name;
}

void BreakableObj::EmitBreak(int oranges, bool banana, const std::string& weapon) const {
  platform::Trace::Emit(trace::kBreak,
                        {{trace::field::kObject, platform::Trace::NameOf(gameObject())},
                         {trace::field::kBy, _breaker ? platform::Trace::NameOf(_breaker) : ""},
                         {trace::field::kReleased, {{"oranges", oranges}, {"banana", banana}, {"weapon", weapon}}}});
}

// ---- pushes, drops and throws ----

void BreakableObj::AddForce(const Vec2& force, float direction) {
  if (!_myRigidBody) return;
  const float f = PushScale();
  // Old motion is cleared first, so the same force gives the same flight whatever the body was
  // doing before.
  _myRigidBody->SetVelocity(Vec3(0.0f));
  _myRigidBody->SetAngularVelocity(Vec3(0.0f));
  // The designer's x runs along z in the world and is mirrored by direction: force (3, 2) with
  // direction -1 becomes (0, 2f, -3f).
  _myRigidBody->AddForce(Vec3(0.0f, force.y * f, force.x * direction * f));
  _myRigidBody->AddRelativeTorque(Vec3(0.0f, -direction * kTorque * f, 0.0f));
}

// Leaves _throwedCheck alone and starts no routine, so a drop by itself hurts nobody and breaks
// the object only on landing.
void BreakableObj::Drop(int direction) {
  _throwed = true;
  // Has to come before AddForce, since a kinematic body ignores forces.
  if (_myRigidBody) _myRigidBody->SetKinematic(false);
  AddForce(Vec2(Random::Range(-0.5f, 0.5f), Random::Range(0.5f, 1.2f)), static_cast<float>(direction));
}

void BreakableObj::Throw(int direction, unsigned hitLayerMask) {
  // Targets remembered from an earlier throw would otherwise be passed over in this one.
  _hitBefore.clear();
  _throwed = true;
  _throwedCheck = true;
  _throwDirection = direction;
  HitLayerMask = hitLayerMask;
  if (_myRigidBody) _myRigidBody->SetKinematic(false);
  AddForce(_throwForce, static_cast<float>(direction));
  StartCoroutine(ThrowCheck4Hit());
}

// ---- thrown hits ----

platform::Routine BreakableObj::ThrowCheck4Hit() {
  co_await platform::WaitForSeconds(kFirstThrowCheck);
  // Ends when Check4Hit strikes something or a landing clears the flag.
  while (_throwedCheck) {
    Check4Hit();
    co_await platform::NextFrame();
  }
}

void BreakableObj::Check4Hit() {
  bool hit = false;
  const ThrownHits met = ThrownHits::Scan(transform()->position(), _throwAttack.CollSize, HitLayerMask, _hitBefore);
  std::vector<BreakableObj*> struck;
  for (BreakableObj* other : met.objects) {
    // The scan is centred on this object and can find it too; without this test it would count as
    // its own target.
    if (other == this) continue;
    struck.push_back(other);
    hit = true;
  }
  for (CharacterControl* fighter : met.fighters) {
    if (!fighter->CanReact(_throwAttack)) {
      hit = true;  // an invulnerable fighter stops the flight unhurt
      continue;
    }
    // A fighter already down or dead is passed over without setting hit, so the object flies on.
    if (fighter->_state == AnimStates::KNOCKDOWN || fighter->_state == AnimStates::DEATH) continue;
    // Direction and attacker are written before MakeReaction, so they are in place when the
    // reaction runs.
    fighter->_attackDirection = _throwDirection;
    fighter->_lastAttacker = gameObject();
    fighter->MakeReaction(_throwAttack, _currentDamage, nullptr, true, false);
    hit = true;
  }
  // Other objects are broken only after the fighters have been dealt with, so what they release
  // cannot change the lists being walked.
  ThrownHits::Break(struck, gameObject(), _throwDirection);
  // Nothing was struck, so the flight goes on and the next frame scans again.
  if (!hit) return;
  _throwedCheck = false;
  Breake(_throwDirection);
}

// ---- landing ----

void BreakableObj::OnCollisionEnter(const platform::Collision& collision) {
  // Touching a fighter or another object does not count as landing; those are left to Check4Hit.
  if (collision.layer != EnvironmentLayer) return;
  _throwedCheck = false;
  // An object that was neither dropped nor thrown may touch the ground without breaking.
  if (!_throwed) return;
  _throwed = false;
  Breake(_throwDirection);
}

}  // namespace game
