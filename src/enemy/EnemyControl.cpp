#include "enemy/EnemyControl.h"
#include "platform/assets/Fields.h"

#include "arena/Weapons.h"
#include "fighter/CharacterControl.h"
#include "fighter/FightStage.h"
#include "meta/Config.h"
#include "meta/GlobalVariables.h"
#include "meta/Lessons.h"
#include "meta/MatchInfo.h"
#include "meta/StopWatch.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "player/PlayerControl.h"
#include "services/GameAnalytics.h"
#include "tutorial/DialogueManager.h"
#include "tutorial/DialogueTrigger.h"

namespace game {

using platform::Random;
using platform::Vec3;

namespace {

constexpr int kOnboardingLevel = 25;
constexpr int kDuelLevel = 26;

// A percent roll: uniform 0..99.
int Roll() { return Random::Range(0, 100); }
// A coin: 0 or 1.
int Coin() { return Random::Range(0, 2); }

bool PlayerStateBlocksCombo(AnimStates s, bool canAttackWhilePlayerInAir) {
  switch (s) {
    case AnimStates::KNOCKINGDOWN:
    case AnimStates::ATTACK:
    case AnimStates::JUMPATTACK:
    case AnimStates::PICK:
    case AnimStates::GRAB:
      return true;
    case AnimStates::JUMP:
    case AnimStates::AIR:
      return !canAttackWhilePlayerInAir;
    default:
      return false;
  }
}

}  // namespace

void EnemyControl::DescribeFields(platform::Fields<EnemyControl>& f) {
  f.Field("_boss", &EnemyControl::_boss)
      .Field("_health", &EnemyControl::_health)
      .Field("_punchPower", &EnemyControl::_punchPower)
      .Field("_kickPower", &EnemyControl::_kickPower)
      .Field("_weaponTecnique", &EnemyControl::_weaponTecnique)
      .Field("_name", &EnemyControl::_name)
      .Field("_seeSawRange", &EnemyControl::_seeSawRange)
      .Field("_seeDistance", &EnemyControl::_seeDistance)
      .Field("_combatRate", &EnemyControl::_combatRate)
      .Field("_attackFreq", &EnemyControl::_attackFreq)
      .Field("_grabFreq", &EnemyControl::_grabFreq)
      .Field("_defenceFreq", &EnemyControl::_defenceFreq)
      .Field("_eskivFreq", &EnemyControl::_eskivFreq)
      .Field("_avoidGrabFreq", &EnemyControl::_avoidGrabFreq)
      .Field("_jumpAttackFreq", &EnemyControl::_jumpAttackFreq)
      .Field("_canPickWeapon", &EnemyControl::_canPickWeapon)
      .Field("_canLift", &EnemyControl::_canLift)
      .Field("_canAttackWhilePlayerInAir", &EnemyControl::_canAttackWhilePlayerInAir)
      .Field("_canPickBanana", &EnemyControl::_canPickBanana)
      .Field("_stopDistance", &EnemyControl::_stopDistance)
      .Field("_orangeCount", &EnemyControl::_orangeCount)
      .Field("_orangeCounts", &EnemyControl::_orangeCounts)
      .Field("isDialogue", &EnemyControl::isDialogue);
}

// ---- hooks ----

void EnemyControl::Awake() {
  gamePlayManager = platform::Objects::FindObjectOfType<MatchInfo>();
  stopWatch = platform::Objects::FindObjectOfType<StopWatch>();
  onBording = platform::Objects::FindObjectOfType<Lessons>();
  if (platform::GameObject* image = platform::Objects::Find("StartDialogueImage")) {
    startButtonAnim = image->GetComponent<platform::Animator>();
  }
  if (platform::GameObject* system = platform::Objects::Find("DialogueSystem")) {
    dialogueManager = system->GetComponent<DialogueManager>();
  }
  dialogueTrigger = platform::Objects::FindObjectOfType<DialogueTrigger>();
  _buttonPanel = platform::Objects::FindWithTag("ButtonPanel");
  if (HeldForLessons()) {
    _iSaw = false;
    _dontMove = true;
  }
}

void EnemyControl::Start() {
  if (_buttonPanel) _buttonPanel->SetActive(false);
  // Every enemy starts one counting routine on the shared stopwatch; they all stop together
  // when the dialogue ends and clears the stopwatch's flag.
  if (stopWatch) StartCoroutine(stopWatch->IStopWatch());
  LogEvent("Level Started ");
  if (HasOpeningDialogueSkipped() && dialogueManager) dialogueManager->EndDialogue();
  if (CurrentLevel() == kDuelLevel) _iSaw = true;
}

void EnemyControl::OnDisable() { StopAimingForWeapon(); }

void EnemyControl::StopAimingForWeapon() {
  if (!_gonnaPickWeapon) return;
  _gonnaPickWeapon->_enemyWantsToPick = false;
  _gonnaPickWeapon = nullptr;
}

void EnemyControl::Update() {
  DialogueStart();
  if (HasOpeningDialogueSkipped() && dialogueManager) dialogueManager->EndDialogue();
  if (HeldForLessons()) {
    _iSaw = false;
    _dontMove = true;
    // A held enemy never walks back, so a blow must not knock it off the street for good.
    if (_characterControl) _characterControl->_stayInStage = true;
  }
}

// ---- set-up ----

void EnemyControl::AwakeProc() {
  _characterControl = GetComponent<CharacterControl>();
  _characterControl->AwakeProc();
  Seed();
}

void EnemyControl::SetValues() {
  DeriveFighterStats(*_characterControl, _health, _punchPower, _kickPower, _weaponTecnique);
}

void EnemyControl::Seed() {
  _stopDistance = Random::Range(0.75f, 1.5f);
  const float speed = _characterControl->_speed;
  _moveSpeed = Random::Range(speed - 0.3f, speed + 0.3f);
  _jumpingAtackInProgress = false;
  CombatLock();
}

// ---- combat lock ----

void EnemyControl::CombatLock() {
  _combatLock = true;
  CancelInvoke(kCombatUnLock);
  // A short lock while holding someone, so that the blows of a hold follow quickly.
  const float delay = _characterControl && _characterControl->_state == AnimStates::GRAB
                          ? Random::Range(0.1f, 0.5f)
                          : Random::Range(_combatRate.x, _combatRate.y);
  Invoke(kCombatUnLock, delay, &EnemyControl::CombatUnLock);
}

void EnemyControl::CombatUnLock() { _combatLock = false; }

// ---- the frame decision ----

void EnemyControl::UpdateProc() {
  if (isDialoguestarted) return;
  if (_characterControl->_state == AnimStates::DEATH) {
    StopAimingForWeapon();  // another enemy may take it now
    return;
  }
  if (_characterControl->_state != AnimStates::IDLE) {
    _dontMove = true;
    if (_jumpingAtackInProgress) {
      // Keep flying forward through the jump attack.
      _characterControl->Movement(Vec3(0.0f, 0.0f, static_cast<float>(_characterControl->_direction)));
    } else if (_characterControl->_state == AnimStates::GRAB) {
      Combat();  // follow-ups of a hold
    }
    return;
  }
  if (_dontMove) return;  // waits for ToIDLE to re-seed it
  if (!_iSaw) {
    if (glm::distance(Position(), PlayerPosition()) >= _seeDistance) return;
    _iSaw = true;
  }
  if (!Combat()) Movement();
}

bool EnemyControl::Combat() {
  CharacterControl& cc = *_characterControl;
  const float d = glm::distance(Position(), destinationPos);

  // Range branch. CantCombo is rolled afresh here and again in the close branch.
  if (d > kCloseRange && d <= kFarRange && !CantCombo()) {
    if (cc._holdedWeaopons.size() == 1 && cc._holdedWeaopons.front()->_useCount <= 0) {
      cc.PunchCombo();  // throws the spent weapon at the player; no combat lock here
      return true;
    }
    if (d <= kLiftThrowRange && cc._lifting) {
      cc.PunchCombo();  // throws the lifted object
      return true;
    }
    if (Roll() <= _jumpAttackFreq && d <= kJumpAttackRange && !_gonnaPickWeapon) {
      _jumpingAtackInProgress = true;
      cc.Jump();
      CancelJumpingAttackInvoke();
      Invoke(kJumpingAttack, kJumpAttackDelay, &EnemyControl::JumpingAttack);
      return true;
    }
  }

  // Close branch.
  if (d <= kCloseRange || cc._state == AnimStates::GRAB) {
    if (_gonnaPickWeapon) {
      cc.PunchCombo();        // picks the weapon up when it is within reach
      StopAimingForWeapon();  // picked, or out of reach after all: free for others either way
      CombatLock();
      return true;
    }
    if (CantCombo()) return false;
    if (Roll() < _grabFreq) {
      cc.GrabCombo();
    } else {
      PunchOrKick();
    }
    CombatLock();
    return true;
  }
  return false;
}

void EnemyControl::SetUpFighter(CharacterControl& fighter) {
  if (!_name.empty()) return;
  const auto& names = fighter._cinsiyet == cinsiyet::Male ? Config::MaleNames : Config::FemaleNames;
  _name = names[static_cast<size_t>(Random::Range(0, static_cast<int>(names.size())))];
}

void EnemyControl::BlowReceived() {
  _dontMove = true;
  CancelJumpingAttackInvoke();
}

void EnemyControl::BackToIdle() {
  if (!_dontMove) return;
  _dontMove = false;
  Seed();
}

bool EnemyControl::CantCombo() {
  if (Roll() >= _attackFreq) return true;
  if (_combatLock) return true;
  const CharacterControl& player = *_playerCharacterControl;
  if (player._controller && player._controller->IsInactive()) return true;
  return PlayerStateBlocksCombo(player._state, _canAttackWhilePlayerInAir);
}

// ---- approach ----

void EnemyControl::Movement() {
  CharacterControl& cc = *_characterControl;
  const Vec3 position = Position();
  const Vec3 player = PlayerPosition();
  cc._direction = player.z <= position.z ? -1 : 1;

  if (_gonnaPickWeapon && !_gonnaPickWeapon->_picked) {
    const Vec3 weapon = _gonnaPickWeapon->transform()->position();
    if (glm::distance(position, player) < glm::distance(position, weapon)) {
      // The player stands between: give the weapon up; the old destination holds this frame.
      StopAimingForWeapon();
    } else {
      destinationPos = weapon;
    }
  } else {
    destinationPos = player + Vec3(0.0f, 0.0f, 1.0f) * (-static_cast<float>(cc._direction) * _stopDistance);
    WeaponChecker();
  }
  const FightStage* stage = cc._stage;
  if (stage && _canPickBanana && !stage->Bananas().empty()) {
    destinationPos = stage->Bananas().front()->position();
  }

  const float ahead = (destinationPos.z - position.z) * static_cast<float>(cc._direction);
  const float walkSign = ahead < -0.01f ? -1.0f : 1.0f;
  const Vec3 toDestination = destinationPos - position;
  const float distance = glm::length(toDestination);
  const float moving = distance > 0.05f ? 1.0f : 0.0f;
  cc.LookatDirection();

  const Vec3 unit = distance > 1e-5f ? toDestination / distance : Vec3(0.0f);
  const Vec3 step = Vec3(unit.x, 0.0f, unit.z) * (_moveSpeed * moving * platform::Time::deltaTime());
  transform()->SetPosition(position + step);
  cc.SetAnimFloat("Speed", walkSign * moving);
}

void EnemyControl::WeaponChecker() {
  if (!_canPickWeapon) return;
  _canPickableWeapons.clear();
  StopAimingForWeapon();
  const std::vector<Weapons*>& held = _characterControl->_holdedWeaopons;
  if (held.size() > 1) return;
  FightStage* stage = _characterControl->_stage;
  if (!stage) return;

  const Vec3 position = Position();
  const float toPlayer = glm::distance(position, PlayerPosition());
  for (Weapons* w : stage->FreeWeapons()) {
    if (glm::distance(position, w->transform()->position()) >= toPlayer) continue;
    if (w->_picked || w->_enemyWantsToPick || w->_enemyCantPick) continue;
    // Two one-handed weapons may be carried, never a two-handed one with another.
    if (!held.empty() && (w->_animationHand == Hand::Both || held.front()->holdedHand == Hand::Both)) continue;
    _canPickableWeapons.push_back(w);
  }
  Weapons* nearest = nullptr;
  float best = 0.0f;
  for (Weapons* w : _canPickableWeapons) {
    const float d = glm::distance(position, w->transform()->position());
    if (!nearest || d < best) {
      nearest = w;
      best = d;
    }
  }
  if (nearest) {
    _gonnaPickWeapon = nearest;
    nearest->_enemyWantsToPick = true;  // no other enemy chooses it now
  }
}

// ---- block, grab escape, counter, jump attack ----

void EnemyControl::Defence() {
  if (Roll() <= _defenceFreq) RaiseGuard();
}

void EnemyControl::RaiseGuard() {
  _characterControl->Defence(true);
  CancelInvoke(kDefenceOff);
  Invoke(kDefenceOff, kDefenceTime, &EnemyControl::DefenceOff);
}

void EnemyControl::DefenceOff() { _characterControl->Defence(false); }

void EnemyControl::AvoidGrab() {
  if (Roll() <= _avoidGrabFreq) AvoidGrabbing();
}

void EnemyControl::AvoidGrabbing() {
  if (Coin() == 1) {
    RaiseGuard();
  } else {
    PunchOrKick();
  }
}

void EnemyControl::AttackAfterEskiv() {
  CancelInvoke(kAttack);
  Invoke(kAttack, Random::Range(0.2f, 0.5f), &EnemyControl::Attack);
}

void EnemyControl::Attack() {
  _characterControl->ToIDLE();
  PunchOrKick();
}

void EnemyControl::JumpingAttack() { PunchOrKick(); }

void EnemyControl::CancelJumpingAttackInvoke() {
  CancelInvoke(kJumpingAttack);
  CancelInvoke(kCombatLock);
  CancelInvoke(kAttack);
}

void EnemyControl::PunchOrKick() {
  if (Coin() == 0) {
    _characterControl->PunchCombo();
  } else {
    _characterControl->KickCombo();
  }
}

// ---- the dialogue gate ----

void EnemyControl::DialogueStart() {
  if (_iSaw && !DialogueEnded()) {
    isDialoguestarted = true;
    // Once the player has opened the dialogue, its start button stays away behind the box.
    const bool opened = dialogueManager && dialogueManager->IsOpen();
    if (startButtonAnim && !opened) startButtonAnim->SetBool(DialogueManager::animBoolName, true);
    if (_characterControl) _characterControl->SetAnimFloat("Speed", 0.0f);
    if (_buttonPanel) _buttonPanel->SetActive(false);
    // Keys and pads bypass the hidden control panel: the player stays put while it talks.
    HoldPlayer(true);
    return;
  }
  if (!DialogueEnded()) return;
  // Reached on every frame after the end, by every enemy, for the rest of the level.
  if (isDialoguestarted) HoldPlayer(false);
  isDialoguestarted = false;
  if (startButtonAnim) startButtonAnim->SetBool(DialogueManager::animBoolName, false);
  if (dialogueManager) dialogueManager->EndDialogue();
  if (_buttonPanel) _buttonPanel->SetActive(true);
  // The fight begins once: the first enemy to get here stops the shared stopwatch and reports.
  if (stopWatch && stopWatch->_isStop) {
    stopWatch->_isStop = false;
    LogEvent("Time from start till the Fight: " + std::to_string(stopWatch->seconds));
  }
}

void EnemyControl::HoldPlayer(bool held) {
  if (!_playerCharacterControl) return;
  if (auto* player = _playerCharacterControl->GetComponent<PlayerControl>()) player->_inDialogue = held;
}

bool EnemyControl::DialogueEnded() const { return !dialogueManager || dialogueManager->_dialogueEnded; }

// A level opens with a dialogue when its design carries one; the lessons and the duel never do.
bool EnemyControl::HasOpeningDialogueSkipped() const {
  const int level = CurrentLevel();
  return !dialogueTrigger || level == kOnboardingLevel || level == kDuelLevel;
}

// The onboarding level's enemies stand still while its lessons run; a scene without the
// lessons' dialogue system has nobody to release them, so there they fight as anywhere.
// The onboarding level's enemies stand still for the lessons, or for its (always skipped) dialogue.
bool EnemyControl::HeldForLessons() const {
  return CurrentLevel() == kOnboardingLevel && (onBording || dialogueManager);
}

int EnemyControl::CurrentLevel() const {
  if (gamePlayManager) return gamePlayManager->CurrentLevel();
  return GlobalVariables::_level == 0 ? 1 : GlobalVariables::_level;
}

void EnemyControl::LogEvent(const std::string& eventName) const {
  if (GameAnalytics::gameAnalytics) GameAnalytics::gameAnalytics->LogEvent(eventName);
}

Vec3 EnemyControl::Position() const { return _characterControl->_myTransform->position(); }

Vec3 EnemyControl::PlayerPosition() const { return _playerCharacterControl->_myTransform->position(); }

}  // namespace game
