/*
 * Sets a fighter up, runs its per-frame steps and decides which commands its current state allows.
 * AwakeProc has to run first: it fills the transform, animator, controller and layer fields, and
 * Update and LateUpdate do nothing until it has. Update drops stale attack flags, refreshes the
 * animator and the surroundings, then lets the controller act; LateUpdate clamps the resulting
 * position to the stage. SetState writes the state that the Cant predicates read, and ToIDLE ends
 * an action in idle or in death, depending on health.
 */
#include "fighter/CharacterControl.h"
#include <nlohmann/json.hpp>
#include "fighter/DataAssetCodec.h"
#include "platform/assets/Fields.h"

#include <algorithm>
#include <initializer_list>

#include "fighter/AnimationEvents.h"
#include "fighter/CharacterControlTell.h"
#include "fighter/FighterController.h"
#include "meta/Config.h"
#include "meta/RequiredAssets.h"
#include "meta/TraceEvents.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Objects.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using platform::Vec3;

namespace {

bool In(AnimStates s, std::initializer_list<AnimStates> set) {
  return std::find(set.begin(), set.end(), s) != set.end();
}

// Indexes the name table by the enum's value, so the table must list the states in value order
// without gaps.
const char* StateName(AnimStates s) { return platform::EnumNames<AnimStates>::names[static_cast<int>(s)]; }

// The effect is created once and hidden at once; it stays unseen until something activates it.
platform::GameObject* SpawnInactive(const char* path) {
  platform::GameObject* o = platform::Resources::Spawn(path, Vec3(0.0f), platform::Identity());
  o->SetActive(false);
  return o;
}

}  // namespace

namespace {

template <class Set>
void RequireSet(const DataAsset<Set>& set, const char* field, platform::DecodeContext& ctx) {
  // Only the reference is checked here; for an AttackSet, an empty attack list is refused by
  // AttackSet::Validate.
  if (set.valid()) return;
  platform::PathScope scope(ctx, field);
  ctx.Fail("a data asset path (this fighter cannot fight without it)");
}

template <class Set>
void RequireSets(const std::vector<DataAsset<Set>>& sets, const char* field, platform::DecodeContext& ctx) {
  // The scopes nest, so a null third entry is reported under the field's name and index 2.
  platform::PathScope scope(ctx, field);
  if (sets.empty()) ctx.Fail("at least one attack set");
  for (size_t i = 0; i < sets.size(); ++i) {
    platform::PathScope item(ctx, i);
    if (!sets[i].valid()) ctx.Fail("a data asset path, not null");
  }
}

void RequireWeaponType(int type, const char* field, platform::DecodeContext& ctx) {
  // With five weapon names, 0 to 4 pass and 5 fails. The fields default to 0, which passes
  // whenever there is a name at all.
  if (type >= 0 && type < static_cast<int>(Config::WeaponNames.size())) return;
  platform::PathScope scope(ctx, field);
  ctx.Fail("a weapon type from 0 to " + std::to_string(Config::WeaponNames.size() - 1));
}

// Past these a voice no longer sounds like a person (and the sources play at most 3x).
constexpr float kLowestVoicePitch = 0.5f;
constexpr float kHighestVoicePitch = 2.0f;

void RequireVoicePitch(float pitch, platform::DecodeContext& ctx) {
  // Both ends are allowed. NaN fails both comparisons, so it is refused as well.
  if (pitch >= kLowestVoicePitch && pitch <= kHighestVoicePitch) return;
  platform::PathScope scope(ctx, "_voicePitch");
  ctx.Fail("a voice pitch from 0.5 to 2, found " + std::to_string(pitch));
}

}  // namespace

void CharacterControl::ValidateFields(platform::DecodeContext& ctx) const {
  RequireSets(_punches, "_punches", ctx);
  RequireSets(_kicks, "_kicks", ctx);
  RequireSet(_punchBacks, "_punchBacks", ctx);
  RequireSet(_kickBacks, "_kickBacks", ctx);
  RequireSet(_jumpPunches, "_jumpPunches", ctx);
  RequireSet(_jumpKicks, "_jumpKicks", ctx);
  RequireSet(_groundPunches, "_groundPunches", ctx);
  RequireSet(_groundKicks, "_groundKicks", ctx);
  RequireSet(_reactions, "_reactions", ctx);
  // DescribeFields declares the grab lists with Field, not Required, yet an empty list fails here,
  // so a fighter must still be given both.
  RequireSets(_standingGrabs, "_standingGrabs", ctx);
  RequireSets(_groundGrabs, "_groundGrabs", ctx);
  RequireWeaponType(_bothtHandWeapon, "_bothtHandWeapon", ctx);
  RequireWeaponType(_leftHandWeapon, "_leftHandWeapon", ctx);
  RequireWeaponType(_rightHandWeapon, "_rightHandWeapon", ctx);
  RequireVoicePitch(_voicePitch, ctx);
}

void CharacterControl::DescribeFields(platform::Fields<CharacterControl>& f) {
  using C = CharacterControl;
  // Members missing from this list, such as the combo indices, stats and action state, are runtime
  // values that data cannot set. A new designer field has to be added here, or it keeps its
  // default.
  f.Field("_dontRun", &C::_dontRun)
      .Field("_stayInStage", &C::_stayInStage)
      .Field("_cinsiyet", &C::_cinsiyet)
      .Field("_rotSpeed", &C::_rotSpeed)
      .Field("_speed", &C::_speed)
      .Field("_jumpForce", &C::_jumpForce)
      .Field("_hitZdistance", &C::_hitZdistance)
      .Required("_standUpTime", &C::_standUpTime)
      .Field("_voicePitch", &C::_voicePitch)
      .Required("_idle", &C::_idle)
      .Required("_walk", &C::_walk)
      .Field("_test", &C::_test)
      .Required("_punches", &C::_punches)
      .Required("_kicks", &C::_kicks)
      .Required("_punchBacks", &C::_punchBacks)
      .Required("_kickBacks", &C::_kickBacks)
      .Required("_jumpPunches", &C::_jumpPunches)
      .Required("_jumpKicks", &C::_jumpKicks)
      .Required("_groundPunches", &C::_groundPunches)
      .Required("_groundKicks", &C::_groundKicks)
      .Required("_reactions", &C::_reactions)
      .Field("LeftHandWeaponHolder", &C::LeftHandWeaponHolder)
      .Field("RightHandWeaponHolder", &C::RightHandWeaponHolder)
      .Field("_bothtHandWeapon", &C::_bothtHandWeapon)
      .Field("_leftHandWeapon", &C::_leftHandWeapon)
      .Field("_rightHandWeapon", &C::_rightHandWeapon)
      .Field("_grabEmpty", &C::_grabEmpty)
      .Field("_standingGrabs", &C::_standingGrabs)
      .Field("_groundGrabs", &C::_groundGrabs)
      .Field("_blobShadowSize", &C::_blobShadowSize)
      .Field("_distanceScale", &C::_distanceScale)
      .Field("_followTerrainRotation", &C::_followTerrainRotation)
      .Field("_rayDist", &C::_rayDist)
      .Field("_yoffset", &C::_yoffset)
      .Field("_customHitEffect", &C::_customHitEffect)
      .Field("_wallCheckDist", &C::_wallCheckDist)
      .Field("_powerUpAttackValue", &C::_powerUpAttackValue)
      .Field("_powerUpHitValue", &C::_powerUpHitValue);
}

// ---- set-up ----

void CharacterControl::FindModel() {
  // Looked up anew on each call: AwakeProc and Start both come here, so a model replaced between
  // them is picked up. The fighter must have a child with an Animator, because its transform is
  // read without a check.
  _animator = gameObject()->GetComponentInChildren<platform::Animator>(true);
  _animatorOverrideController = _animator;
  _animatorTransform = _animator->transform();
}

void CharacterControl::AwakeProc() {
  _myTransform = transform();
  _myRigidbody = GetComponent<platform::Rigidbody>();
  FindModel();
  _animationEvents = gameObject()->GetComponentInChildren<AnimationEvents>(true);

  // The shadow follows the fighter by code, from the scene root.
  _ShadowTransform = platform::Resources::Spawn(RequiredAssets::kShadow, Vec3(0.0f), platform::Identity())->transform();
  InstantiateEffects();

  _femalePrefix = _cinsiyet == cinsiyet::Female ? "F" : "";
  // IsPlayer reads _controller, so it has to be found before the branch. A fighter without a
  // controller takes the enemy side.
  _controller = GetComponent<FighterController>();
  if (IsPlayer()) {
    SetUpAsPlayer();
  } else {
    SetUpAsEnemy();
  }
  // Both set-up branches write _rot, so the model can only be turned after them.
  SetModelYaw(_rot);
  DestroyableObjectLayer = platform::LayerMask::NameToLayer("DestroyableObject");
  EnvironmentLayer = platform::LayerMask::NameToLayer("Environment");
  // One bit per layer that a blow can hit; EnemyLayer was chosen by the branch above. Layers 8 and
  // 9 would give 256 + 512 = 768.
  HitLayerMask = (1u << EnemyLayer) | (1u << DestroyableObjectLayer);
  AlreadyHasWeapon();
}

void CharacterControl::InstantiateEffects() {
  HitEffect = SpawnInactive(RequiredAssets::kHitEffect);
  DefendEffect = SpawnInactive(RequiredAssets::kDefendEffect);
  DustEffectJump = SpawnInactive(RequiredAssets::kDustEffectJump);
  DustEffectLand = SpawnInactive(RequiredAssets::kDustEffectLand);
  if (_customHitEffect) _customHitEffect->SetActive(false);
}

void CharacterControl::SetUpAsPlayer() {
  EnemyLayer = platform::LayerMask::NameToLayer("Enemy");
  // IsPlayer was true on the way here, so _controller is not null; the enemy branch has to test
  // it.
  _controller->SetUpFighter(*this);
  // The glowing hands of the power-up, parented to the weapon holders.
  auto handEffect = [](platform::Transform* holder) {
    platform::GameObject* effect = SpawnInactive(RequiredAssets::kPowerUpEffect);
    // Without a holder the effect still exists, hidden and unparented, so the effect pointer is
    // set either way.
    if (!holder) return effect;
    effect->transform()->SetParent(holder, false);
    effect->transform()->SetLocalPosition(Vec3(0.0f));
    // The size follows the holder's own x scale: a holder scaled by 20 gives a local scale of 1,
    // one scaled by 1 gives 0.05.
    effect->transform()->SetLocalScale(Vec3(holder->localScale().x / 20.0f));
    return effect;
  };
  powerUpEffectLeft = handEffect(LeftHandWeaponHolder);
  powerUpEffectRight = handEffect(RightHandWeaponHolder);
  // Yaw and direction describe the same facing and must change together. They are written after
  // SetUpFighter, so a facing set in there would be overwritten.
  _rot = 0.0f;
  _direction = 1;
}

void CharacterControl::SetUpAsEnemy() {
  EnemyLayer = platform::LayerMask::NameToLayer("Player");
  if (_controller) _controller->SetUpFighter(*this);
  _rot = 180.0f;
  _direction = -1;
}

// Punch and kick power of 30 each give a punch damage of 10, a kick damage of 15 and a grab damage
// of 12.5, the mean of the two. Current health is set to the maximum, so calling this during a
// fight also heals the fighter fully.
void DeriveFighterStats(CharacterControl& fighter, float health, float punchPower, float kickPower,
                        float weaponTecnique) {
  fighter._maximumHealth = health;
  fighter._currentHealth = health;
  fighter._punchDamage = punchPower / 3.0f;
  fighter._kickDamage = kickPower * 0.5f;
  fighter._grabDamage = (fighter._punchDamage + fighter._kickDamage) * 0.5f;
  fighter._weaponDamageMuliplyer = weaponTecnique;
}

void CharacterControl::Start() {
  // 1 is the normal value: SetAnimationState multiplies clip speeds by it, and Check4Hit doubles
  // damage only above 1.
  _powerUpSpeedMultiplyer = 1.0f;
  FindModel();
  SetLocomotionAnimationStates();
}

// ---- frame steps ----

void CharacterControl::Update() {
  // A fighter that was never set up (AwakeProc) has nothing to run on.
  if (_dontRun || !_myTransform) return;
  // An attack cut short, by a hit for example, may never reach AttackLock, so the flags are
  // dropped once the state has moved on. JUMPATTACK is not listed: the lock falls there too, but
  // CantAttack still refuses by state.
  if (!In(_state, {AnimStates::ATTACK, AnimStates::PICK, AnimStates::LIFT})) {
    _attackLock = false;
    _backAttack = false;
  }
  SetAnimFloat("GroundDist", DistanceToGround());
  CheckWeaponInRange();
  GrabCheck();
  AnimatorMovement();
  SlideOffFighterBelow();
  ShadowFollow();
  // The controller comes last, so its commands are judged with this frame's flags and after the
  // grab and movement steps.
  if (_controller) _controller->UpdateProc();
}

void CharacterControl::LateUpdate() {
  if (_dontRun || !_myTransform || !_stage || !_stage->ClampsFighters()) return;
  const StageBounds bounds = _stage->Bounds();
  Vec3 p = _myTransform->position();
  // On x, bounds.up is the lower limit and bounds.down the upper one; std::clamp needs them in
  // that order.
  p.x = std::clamp(p.x, bounds.up, bounds.down);
  if (_stayInStage) {
    // Between left 0 and right 20 a player may stand from 0 to 20, anyone else from 1 to 19. The
    // stage must be at least 2 long on z, or the clamp limits would cross.
    const float inset = IsPlayer() ? 0.0f : 1.0f;
    p.z = std::clamp(p.z, bounds.left + inset, bounds.right - inset);
  }
  _myTransform->SetPosition(p);
}

// ---- action predicates ----

bool CharacterControl::CantMove() const {
  using enum AnimStates;
  // JUMP, AIR and JUMPATTACK are absent, so a fighter can still be steered in the air.
  return In(_state, {HIT, KNOCKINGDOWN, KNOCKDOWN, STANDINGUP, ATTACK, PICK, GRAB, GRABBED, DEFENCE, DEATH, LIFT});
}

bool CharacterControl::CantRotate() const {
  using enum AnimStates;
  // The same list as CantMove without ATTACK: an attacking fighter stands still but may turn.
  return In(_state, {HIT, KNOCKINGDOWN, KNOCKDOWN, STANDINGUP, PICK, GRAB, GRABBED, DEFENCE, DEATH, LIFT});
}

bool CharacterControl::CantAttack() const {
  using enum AnimStates;
  // ATTACK is absent on purpose of the lock: once AttackLock clears _attackLock, the next blow of
  // a combo can start before the current animation ends. GRAB is absent too, so a holder can
  // strike the fighter it holds.
  return _attackLock || In(_state, {HIT, KNOCKINGDOWN, KNOCKDOWN, STANDINGUP, JUMPATTACK, GRABBED, DEATH, LIFT});
}

bool CharacterControl::CantJump() const {
  using enum AnimStates;
  if (_lifting) return true;
  if (In(_state,
         {JUMP, AIR, HIT, KNOCKINGDOWN, KNOCKDOWN, STANDINGUP, JUMPATTACK, PICK, GRABBED, DEFENCE, DEATH, LIFT})) {
    return true;
  }
  // Catches a fighter that is off the ground while its state does not say so, as when it has just
  // left a ledge.
  return DistanceToGround() > 0.5f;
}

bool CharacterControl::CantGrab() const {
  using enum AnimStates;
  // GRAB is not refused, so the command still gets through while holding someone.
  return _attackLock ||
         In(_state, {JUMP, AIR, HIT, KNOCKINGDOWN, KNOCKDOWN, STANDINGUP, JUMPATTACK, PICK, GRABBED, DEATH, LIFT});
}

bool CharacterControl::CantDefence() const {
  using enum AnimStates;
  return _lifting ||
         In(_state, {JUMP, AIR, HIT, KNOCKINGDOWN, KNOCKDOWN, STANDINGUP, ATTACK, JUMPATTACK, PICK, DEATH, LIFT});
}

bool CharacterControl::CantEskiv() const {
  using enum AnimStates;
  // HIT and ATTACK are not refused here, unlike in CantDefence.
  return In(_state, {JUMP, AIR, KNOCKINGDOWN, KNOCKDOWN, STANDINGUP, JUMPATTACK, PICK, DEATH, LIFT});
}

// ---- return to idle ----

void CharacterControl::ToIDLE() {
  using enum AnimStates;
  // A late call left over from an earlier action must not cut short a jump, a fall or a hold, nor
  // bring back a dead fighter or restart its death.
  if (_dontRun || In(_state, {IDLE, JUMP, KNOCKINGDOWN, GRABBED, DEATH})) return;
  if (_currentHealth > 0.0f) {
    _iamGrabbed = false;
    SetState(IDLE);
    SetAnimBool("KnockingDown", false);
    SetAnimBool("JumpAttacking", false);
    // The stand-up is over: left set, the bool would send the next reaction into it.
    SetAnimBool("StandUp", false);
    // Told only after the state is IDLE and the bools are cleared, so the controller can start a
    // new action from here.
    if (_controller) _controller->BackToIdle();
    return;
  }
  // A fighter whose health ran out in a reaction dies here, when that reaction ends, with a random
  // standing death clip.
  SetAnimationState("Die", Pick(_reactions->_diesStand));
  SetAnimBool("Death", true);
  SetState(DEATH);
}

void CharacterControl::SetState(AnimStates state) {
  if (state == _state) return;
  // Emitted before the write, while _state still holds the state being left.
  platform::Trace::Emit(trace::kState, {{trace::field::kObj, platform::Trace::NameOf(gameObject())},
                                        {trace::field::kFrom, StateName(_state)},
                                        {trace::field::kTo, StateName(state)}});
  _state = state;
}

// ---- the animator ----

void CharacterControl::SetAnimationState(const std::string& stateName, const AnimationO& animationObj) {
  // The slot name builds the parameter names: "Attack" sets AttackSpeed and AttackMirror, swaps
  // the clip in slot Attack and fires trigger Attack. The trigger goes last so that the transition
  // finds speed, mirror and clip in place. A clip speed of 1.2 under a multiplier of 1.5 plays at
  // 1.8.
  SetAnimFloat(stateName + "Speed", animationObj._animationSpeed * _powerUpSpeedMultiplyer);
  SetAnimBool(stateName + "Mirror", animationObj._mirrorAnimation);
  _animatorOverrideController->SetOverride(stateName, animationObj._animation);
  SetAnimTrigger(stateName);
}

void CharacterControl::ResetTriggers() {
  // A trigger that no transition has consumed stays set and would start its animation later, so
  // pending ones are withdrawn.
  for (const char* trigger : {"Attack", "Reaction", "Die", "PickUp", "Lift", "KnockDown", "Throw"}) {
    _animator->ResetTrigger(trigger);
  }
  SetAnimBool("JumpAttacking", false);
  SetAnimBool("Jump", false);
}

void CharacterControl::SetAnimTrigger(const std::string& name) { _animator->SetTrigger(name); }
void CharacterControl::SetAnimBool(const std::string& anim, bool tf) { _animator->SetBool(anim, tf); }
void CharacterControl::SetAnimFloat(const std::string& anim, float value) { _animator->SetFloat(anim, value); }

void CharacterControl::SetModelYaw(float yaw) {
  if (_animatorTransform) _animatorTransform->SetRotation(platform::EulerDegrees(Vec3(0.0f, yaw, 0.0f)));
}

// ---- sounds ----

void CharacterControl::PlayVoice(const std::string& name) const { PlaySound(_femalePrefix + name, _voicePitch); }

void CharacterControl::PlaySound(const std::string& name) const { PlaySound(name, 1.0f); }

void CharacterControl::PlaySound(const std::string& name, float pitch) const { Tell(SoundRequested{name, pitch}); }

// The list must not be empty. The upper end of Range is exclusive: three clips give index 0, 1 or
// 2.
const AnimationO& CharacterControl::Pick(const std::vector<AnimationO>& animations) {
  return animations[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(animations.size())))];
}

float CharacterControl::EskivFreq() const { return _controller ? static_cast<float>(_controller->EskivFreq()) : 0.0f; }

bool CharacterControl::IsPlayer() const { return _controller && _controller->IsPlayer(); }
// Not the opposite of IsPlayer: without a controller both are false.
bool CharacterControl::IsEnemy() const { return _controller && !_controller->IsPlayer(); }

}  // namespace game
