#pragma once
// The enemy controller. It sits beside an enemy fighter's CharacterControl, holds the enemy's
// designer profile (stats, behaviour percentages, abilities) and drives the fighter once per
// frame: it waits until it sees the player, walks to a point in front of the player, detours
// to weapons and bananas, and starts punches, kicks, grabs and jump attacks at a pace set by
// its combat lock. The fighter calls back into it when the enemy returns to idle (Seed), when
// one of the player's blows is about to land (Defence), when it is hit or dodges, and when
// the player grabs it. It also freezes the enemy while the level's opening dialogue is shown.
//
// It never decides damage, reactions or animation itself: it calls the fighter's commands.
//
// Percent rolls draw r uniformly from 0..99 and use one of two forms, noted at each use:
// r < field (field %) or r <= field (field + 1 %, so 0 still passes on r = 0).
#include <string>
#include <vector>

#include "fighter/FighterController.h"
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace platform {
class Animator;
class GameObject;
}  // namespace platform

namespace game {

class CharacterControl;
class DialogueManager;
class DialogueTrigger;
class MatchInfo;
class Lessons;
class StopWatch;
class Weapons;

class EnemyControl : public platform::Behaviour, public FighterController {
 public:
  // Names of the delayed calls on this component.
  static constexpr const char* kCombatUnLock = "CombatUnLock";
  static constexpr const char* kJumpingAttack = "JumpingAttack";
  static constexpr const char* kCombatLock = "CombatLock";
  static constexpr const char* kAttack = "Attack";
  static constexpr const char* kDefenceOff = "DefenceOff";

  // Distance bounds of the attack decision (to destinationPos).
  static constexpr float kCloseRange = 0.5f;
  static constexpr float kFarRange = 3.5f;
  static constexpr float kLiftThrowRange = 2.0f;
  static constexpr float kJumpAttackRange = 1.5f;
  static constexpr float kJumpAttackDelay = 0.25f;
  static constexpr float kDefenceTime = 0.5f;

  static void DescribeFields(platform::Fields<EnemyControl>& f);

  // ---- profile (designer; the stats are replaced by the match manager at set-up) ----
  bool _boss = false;
  float _health = 10.0f;
  float _punchPower = 2.0f;
  float _kickPower = 2.0f;
  float _weaponTecnique = 0.5f;
  std::string _name;
  bool _seeSawRange = false;  // carries no behaviour
  float _seeDistance = 5.0f;
  platform::Vec2 _combatRate{1.0f, 3.0f};  // seconds of the combat lock, [x, y]
  int _attackFreq = 50;
  int _grabFreq = 10;
  int _defenceFreq = 10;
  int _eskivFreq = 10;  // rolled by the fighter's reaction code
  int _avoidGrabFreq = 10;
  int _jumpAttackFreq = 0;
  bool _canPickWeapon = false;
  bool _canLift = false;  // read by the fighter on contact with a liftable object
  bool _canAttackWhilePlayerInAir = false;
  bool _canPickBanana = false;

  // ---- decision state ----
  platform::Vec3 destinationPos{0.0f};
  float _stopDistance = 1.0f;  // re-rolled by Seed
  float _moveSpeed = 0.0f;     // re-rolled by Seed
  bool _combatLock = false;
  bool _iSaw = false;
  bool _jumpingAtackInProgress = false;
  Weapons* _gonnaPickWeapon = nullptr;
  bool _dontMove = false;  // busy since the last return to idle; ToIDLE clears it and re-seeds
  int _orangeCount = 0;
  std::vector<int> _orangeCounts;

  // ---- partners ----
  CharacterControl* _characterControl = nullptr;        // taken by AwakeProc
  CharacterControl* _playerCharacterControl = nullptr;  // written by the match manager
  std::vector<Weapons*> _canPickableWeapons;            // scratch list of WeaponChecker
  // Found at creation. A scene without a dialogue system (the sandbox) has no opening
  // dialogue: the enemy then behaves as after the dialogue's end.
  StopWatch* stopWatch = nullptr;
  Lessons* onBording = nullptr;  // the onboarding lessons, where the level has them
  bool isDialogue = false;       // carries no behaviour
  MatchInfo* gamePlayManager = nullptr;
  platform::Animator* startButtonAnim = nullptr;
  DialogueManager* dialogueManager = nullptr;
  DialogueTrigger* dialogueTrigger = nullptr;  // the level design's opening dialogue, if any
  bool isDialoguestarted = false;
  platform::GameObject* _buttonPanel = nullptr;

  // ---- hooks ----
  void Awake() override;
  void Start() override;
  void Update() override;
  // A vanished enemy no longer aims for its weapon.
  void OnDisable() override;

  // ---- operations ----
  void AwakeProc();
  void SetValues();
  void Seed();
  void UpdateProc() override;
  bool Combat();
  bool CantCombo();
  void Movement();
  void WeaponChecker();
  void CombatLock();
  void CombatUnLock();
  void JumpingAttack();
  void CancelJumpingAttackInvoke();
  void Defence() override;
  void DefenceOff();
  void AvoidGrab() override;
  void AvoidGrabbing() override;
  bool CanLift() const override { return _canLift; }
  void AttackAfterEskiv() override;

  // ---- what the fighter asks its controller ----
  bool IsPlayer() const override { return false; }
  // A name from the fighter's sex, unless the designer gave one.
  void SetUpFighter(CharacterControl& fighter) override;
  int EskivFreq() const override { return _eskivFreq; }
  void BlowReceived() override;
  void BackToIdle() override;
  bool IsBoss() const override { return _boss; }
  const std::string& DisplayName() const override { return _name; }
  void Attack();
  void DialogueStart();

  // The level being played: the match manager's, else the one the menus asked for.
  int CurrentLevel() const;

 private:
  bool HeldForLessons() const;
  // Gives up the weapon it walks to, so that other enemies may choose it again.
  void StopAimingForWeapon();
  bool HasOpeningDialogueSkipped() const;
  bool DialogueEnded() const;
  void HoldPlayer(bool held);
  void RaiseGuard();
  void PunchOrKick();
  void LogEvent(const std::string& eventName) const;
  platform::Vec3 Position() const;
  platform::Vec3 PlayerPosition() const;
};

}  // namespace game
