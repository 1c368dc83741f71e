#pragma once
// A fighter: the player or an enemy. Owns the action state, the stats, the attack,
// reaction and grab data and the fighter's effects; offers the commands the controllers
// call, and is called back by the animator (events and state hooks), by physics contacts
// and by other fighters' blows. One header; the definition is split by concern:
//   CharacterControl.cpp            set-up, frame steps, predicates, return to idle, animator
//   CharacterControlLocomotion.cpp  walking, turning, jumping, ground contact, knock-down, shadow
//   CharacterControlAttacks.cpp     attack commands, combos, hit box and hit check
//   CharacterControlReactions.cpp   reactions to blows, guarding, health, hit effects, death
//   CharacterControlPowerUp.cpp     the fighter's side of the power-up
//   CharacterControlGrabs.cpp       grabs, held combos, escapes, lifts and throws of objects
//   CharacterControlWeapons.cpp     weapons: in range, pick-up, swing, wear, throw, drop, start armed
#include <string>
#include <vector>

#include "fighter/AnimStates.h"
#include "fighter/AnimationO.h"
#include "fighter/AttackO.h"
#include "fighter/AttackSet.h"
#include "fighter/DataAsset.h"
#include "fighter/GrabSet.h"
#include "fighter/ReactionSet.h"
#include "fighter/cinsiyet.h"
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics.h"
#include "platform/routine/Routine.h"

namespace platform {
class Animator;
class Collider;
class Rigidbody;
}  // namespace platform

namespace game {

class AnimationEvents;
class BreakableObj;
class FighterController;
class FightStage;
class Weapons;

class CharacterControl : public platform::Behaviour {
 public:
  // Names of the delayed calls owned by the fighter.
  static constexpr const char* kStandUp = "StandUp";
  static constexpr const char* kCancelCombo = "CancelCombo";
  static constexpr const char* kEscape = "Escape";
  // The animator layer that holds a carried object over the head.
  static constexpr int kCarryingLayer = 1;

  static void DescribeFields(platform::Fields<CharacterControl>& f);
  // Every attack list has a set, every set slot and the reactions are given, and the held
  // weapons name weapon types: the fight indexes all of them without further checks.
  void ValidateFields(platform::DecodeContext& ctx) const;

  // ---- set-up and movement (designer) ----
  bool _dontRun = false;
  bool _stayInStage = false;
  cinsiyet _cinsiyet = cinsiyet::Male;
  float _rotSpeed = 10.0f;
  float _speed = 2.5f;
  float _jumpForce = 4.0f;
  float _hitZdistance = 1.5f;
  float _standUpTime = 1.5f;
  // Playback speed of this fighter's voice sounds: below 1 a deeper, slower voice (the big
  // bosses), above 1 a higher one. It gives each kind its own voice from the shared clips.
  float _voicePitch = 1.0f;
  AnimationO _idle;
  AnimationO _walk;
  bool _test = false;

  // ---- attacks and reactions (designer, except the indices) ----
  std::vector<DataAsset<AttackSet>> _punches;
  std::vector<DataAsset<AttackSet>> _kicks;
  int _punchInd = 0;
  int _kickInd = 0;
  DataAsset<AttackSet> _punchBacks, _kickBacks;
  DataAsset<AttackSet> _jumpPunches, _jumpKicks;
  DataAsset<AttackSet> _groundPunches, _groundKicks;
  DataAsset<ReactionSet> _reactions;

  // ---- weapons ----
  platform::Transform* LeftHandWeaponHolder = nullptr;
  platform::Transform* RightHandWeaponHolder = nullptr;
  int _bothtHandWeapon = 0;
  int _leftHandWeapon = 0;
  int _rightHandWeapon = 0;
  std::vector<Weapons*> _holdedWeaopons;
  std::vector<Weapons*> _weaponsInRange;
  Weapons* _pickedWeapon = nullptr;
  Weapons* _usedWeapon = nullptr;  // the weapon performing the current attack, or none
  Weapons* _throwedWeapon = nullptr;
  int _switchHandInd = 0;

  // ---- grabs and lifts ----
  AnimationO _grabEmpty;
  std::vector<DataAsset<GrabSet>> _standingGrabs;
  std::vector<DataAsset<GrabSet>> _groundGrabs;
  GrabSet* _currentGrab = nullptr;
  int _grabbedDirection = 1;
  bool _iamGrabbed = false;
  bool _grabbed = false;
  bool _waitingGrabReaction = false;
  bool _groundGrab = false;
  int _standingGrabCount = 0;
  CharacterControl* _enemyCharacterControl = nullptr;
  BreakableObj* _liftedObj = nullptr;
  bool _lifting = false;

  // ---- shadow and effects ----
  platform::Transform* _ShadowTransform = nullptr;
  float _blobShadowSize = 1.0f;
  float _distanceScale = 2.0f;
  bool _followTerrainRotation = false;
  float _rayDist = 10.0f;
  float _yoffset = 0.1f;
  platform::GameObject* _customHitEffect = nullptr;
  platform::GameObject* HitEffect = nullptr;
  platform::GameObject* DefendEffect = nullptr;
  platform::GameObject* DustEffectJump = nullptr;
  platform::GameObject* DustEffectLand = nullptr;

  // ---- stats (written at set-up) ----
  float _maximumHealth = 0.0f;
  float _currentHealth = 0.0f;
  float _punchDamage = 0.0f;
  float _kickDamage = 0.0f;
  float _grabDamage = 0.0f;
  float _weaponDamageMuliplyer = 1.0f;

  // ---- action state ----
  AnimStates _state = AnimStates::IDLE;
  int _direction = 1;        // facing along z: +1 or -1
  int _attackDirection = 0;  // facing of the last attacker, written by it just before the blow
  float _knockDownForce = 0.0f;
  AttackO _currentAttackObject;
  float _currentDamage = 0.0f;
  bool _attackLock = false;
  bool _backAttack = false;
  int _comboInd = 0;
  float _rot = 0.0f;  // model yaw in degrees: 0 faces +z, 180 faces -z
  float _wallCheckDist = 0.75f;

  // ---- power-up ----
  float _powerUpSpeedMultiplyer = 1.0f;
  platform::GameObject* powerUpEffectLeft = nullptr;
  platform::GameObject* powerUpEffectRight = nullptr;
  float _powerUpAttackValue = 0.5f;
  float _powerUpHitValue = 0.3f;

  // ---- references (set-up) ----
  platform::Transform* _myTransform = nullptr;
  platform::Transform* _animatorTransform = nullptr;
  platform::Animator* _animator = nullptr;
  // Our animator takes clip overrides by slot name itself; the "override controller" is
  // that same animator with its slots cleared back to the controller's clips.
  platform::Animator* _animatorOverrideController = nullptr;
  platform::Rigidbody* _myRigidbody = nullptr;
  AnimationEvents* _animationEvents = nullptr;
  FighterController* _controller = nullptr;  // the player's or an enemy's, found at set-up
  FightStage* _stage = nullptr;              // written by the match manager after set-up
  std::string _femalePrefix;
  int EnemyLayer = -1;
  int DestroyableObjectLayer = -1;
  int EnvironmentLayer = -1;
  unsigned HitLayerMask = 0;
  std::vector<platform::Collider*> _hitBefore;
  // The fighter whose blow is being resolved, written by it before MakeReaction (run trace).
  platform::GameObject* _lastAttacker = nullptr;

  // ---- set-up, frame steps, predicates (CharacterControl.cpp) ----
  void AwakeProc();
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  bool CantMove() const;
  bool CantRotate() const;
  bool CantAttack() const;
  bool CantJump() const;
  bool CantGrab() const;
  bool CantDefence() const;
  bool CantEskiv() const;
  void ToIDLE();
  void SetAnimationState(const std::string& stateName, const AnimationO& animationObj);
  void ResetTriggers();
  void SetAnimTrigger(const std::string& name);
  void SetAnimBool(const std::string& anim, bool tf);
  void SetAnimFloat(const std::string& anim, float value);
  // Writes _state, tracing the change. Every state change goes through here.
  void SetState(AnimStates state);
  bool IsPlayer() const;
  // Driven by an enemy's controller (a fighter may have no controller at all).
  bool IsEnemy() const;
  // A voice or body sound: the fighter's prefix ("F" for a female fighter) + name.
  void PlayVoice(const std::string& name) const;
  // Tells the stage's subscribers (CharacterControlTell.h); a fighter on no stage tells no one.
  template <class Event>
  void Tell(const Event& event) const;
  // An impact sound, without prefix.
  void PlaySound(const std::string& name) const;
  // A sound played `pitch` times faster than its clip.
  void PlaySound(const std::string& name, float pitch) const;

  // ---- locomotion (CharacterControlLocomotion.cpp) ----
  void Movement(const platform::Vec3& axis);
  void WalkAnimation(float value);
  void LookatDirection();
  void ChangeDirection();
  void SetLocomotionAnimationStates();
  void AnimatorMovement();
  float DistanceToGround() const;
  void Jump();
  void Jumping();
  void AddForce(const platform::Vec2& force);
  void KnockDown();
  void StandUp();
  void StandUpInvoke(float standUpTime);
  void CancelStandUpInvoke();
  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnCollisionExit(const platform::Collision& collision) override;
  void ShadowFollow();
  void SetShadowPosition(const platform::RaycastHit& hit);
  void SetShadowScale(float floorDistance);
  void SetShadowRotation(const platform::Vec3& normal);

  // ---- attacks (CharacterControlAttacks.cpp) ----
  void PunchCombo();
  void KickCombo();
  void BackPunchCombo();
  void BackKickCombo();
  void PrepeareAttack(const AttackSet& attackSet);
  platform::Routine MakeAttack(AttackO attackObject);
  void CancelCombo();
  void AttackLock();
  void Check4Hit();
  std::vector<platform::Collider*> DrawHitBox(const platform::Vec2& CollSize) const;
  bool GroundFight() const;

  // ---- damage and reactions (CharacterControlReactions.cpp) ----
  bool CanReact(const AttackO& attackObject) const;
  void MakeReaction(const AttackO& attackObject, float damage, Weapons* weapon, bool cantEskiv, bool slowMotionEffect);
  void Defence(bool tf);
  void SetHealth(float value);
  void SetUIHealth();
  void ShowHitEffect(float position);
  void ShowDefendEffect(float position);
  bool IsDeath();

  // ---- power-up (CharacterControlPowerUp.cpp) ----
  void PoweringUpStart();
  void PoweringUpEnd();
  void PowerUpStart();
  void PowerUpEnd();

  // ---- grabs and lifts (CharacterControlGrabs.cpp) ----
  void GrabCombo();
  void GrabAttack();
  void Grab();
  CharacterControl* GrabFight() const;
  BreakableObj* LiftObject() const;
  void Grabbing(CharacterControl* target);
  void GrabEmpty();
  void GrabbingAttack();
  void GrabHit();
  void GrabReaction();
  void GrabCheck();
  void Escape();
  void ReleaseMe();
  void ReleaseEnemy();
  void SetRelease();
  void Lift(BreakableObj* obj);
  void Lifting();
  void Lifted();
  void LiftThrow();
  void LiftThrowed();
  void LiftDrop();

  // ---- weapons (CharacterControlWeapons.cpp) ----
  void CheckWeaponInRange();
  bool WeaponAction();
  bool CanPickWeapon();
  void PickWeapon(Weapons* weapon, float ind);
  void WeaponPicked();
  void SetWeaponValues(Weapons* weapon);
  void ParentWeaponToHand();
  void UseWeapon();
  void ThrowWeapon(Weapons* weapon);
  void WeaponThrowed();
  void DropWeapon();
  void AlreadyHasWeapon();

 private:
  // The model child: its animator (also the clip override) and its transform.
  void FindModel();
  // Punch and kick share their steps; these carry what differs.
  struct ComboKind {
    std::vector<DataAsset<AttackSet>> CharacterControl::*forward;
    int CharacterControl::*ownInd;
    int CharacterControl::*otherInd;
    std::vector<DataAsset<AttackSet>> CharacterControl::*otherForward;
    DataAsset<AttackSet> CharacterControl::*jump;
    DataAsset<AttackSet> CharacterControl::*ground;
    DataAsset<AttackSet> CharacterControl::*back;
    float CharacterControl::*damage;
    bool usesWeapons;
  };
  static const ComboKind kPunch;
  static const ComboKind kKick;
  void ForwardCombo(const ComboKind& kind);
  void BackCombo(const ComboKind& kind);
  // Steps shared by every attack command; false when the command stops there.
  bool AttackPreamble(const ComboKind& kind);
  void LandOnGround();
  void BeginHold(CharacterControl& target);
  // A contact with a breakable object: a jump or a knock-down breaks it; an idle enemy bumps it.
  void TouchBreakable(BreakableObj& obj);
  void SlideOffFighterBelow();
  const CharacterControl* FighterBelow() const;
  float _restingOnFighterTime = 0.0f;
  void TakeBlow(const AttackO& attackObject, float damage, Weapons* weapon, bool powered, bool knockDown,
                float liftFactor, bool slowMotionEffect, bool treatJumpAsFace);
  void Dodge(const AttackO& attackObject);
  void BlockBlow(const AttackO& attackObject);
  const std::vector<AnimationO>& ReactionFamily(const AttackO& attackObject, bool heavy, bool treatJumpAsFace) const;
  void EmitReaction(const char* outcome, float damage) const;
  // One use less for the weapon of a landed attack; at exactly 0 it breaks, if it can.
  void WearWeapon();
  void SetModelYaw(float yaw);
  void InstantiateEffects();
  void SetUpAsPlayer();
  void SetUpAsEnemy();
  float EskivFreq() const;
  static const AnimationO& Pick(const std::vector<AnimationO>& animations);
};

// Stats from health, punch power, kick power and weapon technique; the player's set-up and
// EnemyControl::SetValues use the same derivation.
void DeriveFighterStats(CharacterControl& fighter, float health, float punchPower, float kickPower,
                        float weaponTecnique);

}  // namespace game
