#include "app/AutoPlayer.h"

#include <cmath>

#include "arena/BreakableObj.h"
#include "arena/Weapons.h"
#include "enemy/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "match/HandPointer.h"
#include "match/PowerUpScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "player/PlayerControl.h"
#include "tutorial/DialogueControls.h"
#include "tutorial/DialogueManager.h"

namespace app {

using game::AnimStates;
using game::CharacterControl;
using platform::KeyCode;
using platform::Random;
using platform::Vec3;

namespace {

float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

bool Alive(const CharacterControl& c) { return c.gameObject()->activeInHierarchy() && c._state != AnimStates::DEATH; }

// States in which the player's own commands can start something new.
bool CanAct(AnimStates s) { return s == AnimStates::IDLE || s == AnimStates::ATTACK || s == AnimStates::GRAB; }

}  // namespace

void AutoPlayer::Update() {
  if (AnswerLessonPanel()) return;
  CharacterControl* me = Player();
  if (!me || me->_state == AnimStates::DEATH) {
    ReleaseAll();
    return;
  }
  if (Listen()) return;
  RefreshFoes();
  const float now = platform::Time::time();
  if (Guard(*me)) return;

  if (airStrikeAt_ >= 0.0f && now >= airStrikeAt_) {
    airStrikeAt_ = -1.0f;
    Tap(Random::Range(0, 2) == 0 ? KeyCode::Z : KeyCode::X);
  }

  if (GoLift(*me)) return;
  CharacterControl* foe = Target(*me);
  if (foe && ThrowCarried(*me, *foe)) return;
  if (!foe) {
    // A cleared wave: walk on while the hint points the way.
    Walk(WalkOnHintShown() ? 1.0f : 0.0f, 0.0f);
    return;
  }
  if (PowerUpReady(*me)) Tap(KeyCode::P);
  const Vec3 a = me->_myTransform->position();
  const Vec3 b = foe->_myTransform->position();
  const float dz = b.z - a.z;
  const bool inReach = std::abs(dz) <= kStrikeReach && std::abs(b.x - a.x) <= kStrikeDepth;
  const bool facing = static_cast<float>(me->_direction) == Sign(dz);
  if (inReach && facing) {
    Walk(0.0f, 0.0f);
    if (now >= nextStrike_ && CanAct(me->_state)) Strike(*me);
    return;
  }
  Approach(*me, *foe);
}

// A guard only stops blows from the front: the bot first turns to the attacker (a light touch
// of the stick), then holds the guard until the blow has passed.
bool AutoPlayer::Guard(const CharacterControl& me) {
  const float now = platform::Time::time();
  if (CharacterControl* attacker = WindUp(me)) {
    attacker_ = attacker;
    guardUntil_ = now + Random::Range(0.4f, 0.65f);
  }
  bool guard = now < guardUntil_ && attacker_ && Alive(*attacker_);
  if (guard) {
    const float toAttacker = attacker_->_myTransform->position().z - me._myTransform->position().z;
    if (static_cast<float>(me._direction) != Sign(toAttacker) && me._state == AnimStates::IDLE) {
      if (guarding_) Hold(KeyCode::V, false);
      guarding_ = false;
      Walk(Sign(toAttacker) * 0.3f, 0.0f);
      return true;
    }
  }
  if (guard != guarding_) Hold(KeyCode::V, guard);
  guarding_ = guard;
  if (guard) Walk(0.0f, 0.0f);
  return guard;
}

void AutoPlayer::OnDisable() { ReleaseAll(); }

// The opening dialogue: open it when offered, and read each line to its end before going on.
bool AutoPlayer::Listen() {
  if (!talk_) talk_ = platform::Objects::FindObjectOfType<game::DialogueControls>();
  if (!talk_ || !talk_->_panel) return false;
  const game::DialogueManager& panel = *talk_->_panel;
  const bool offered = talk_->StartOffered();
  if (!offered && !panel.IsOpen()) return false;
  Walk(0.0f, 0.0f);
  const float now = platform::Time::time();
  if (now >= nextPress_ && (offered || !panel.IsTyping())) {
    Tap(KeyCode::Z);
    nextPress_ = now + kReadingTime;
  }
  return true;
}

bool AutoPlayer::WalkOnHintShown() {
  if (!hint_) hint_ = platform::Objects::FindObjectOfType<game::HandPointer>();
  return hint_ && hint_->_isHandActive;
}

// A full bar is spent at once: in a crowd the powered blows end the fight soonest. The bar
// drains every frame, so "full" is the last blow's fill less a moment's drain.
bool AutoPlayer::PowerUpReady(const CharacterControl& me) {
  constexpr float kFull = 0.98f;
  if (!bar_) bar_ = platform::Objects::FindObjectOfType<game::PowerUpScript>();
  return bar_ && bar_->_powerUpBarFill >= kFull && me._state == AnimStates::IDLE && me._powerUpSpeedMultiplyer == 1.0f;
}

CharacterControl* AutoPlayer::Player() {
  if (!player_) {
    if (auto* pc = platform::Objects::FindObjectOfType<game::PlayerControl>()) player_ = pc->_characterControl;
  }
  return player_;
}

void AutoPlayer::RefreshFoes() {
  // Enemies join a fight (waves, spawns) but never leave the scene while it lasts.
  const float now = platform::Time::time();
  if (now < nextFoeSearch_) return;
  nextFoeSearch_ = now + kFoeSearchPeriod;
  if (CharacterControl* me = Player()) ChooseObjectToLift(*me);
  for (game::EnemyControl* enemy : platform::Objects::FindObjectsOfType<game::EnemyControl>()) {
    CharacterControl* c = enemy->_characterControl;
    if (!c) continue;
    bool known = false;
    for (const Foe& f : foes_) known = known || f.fighter == c;
    if (!known) foes_.push_back({c, c->_state});
  }
}

CharacterControl* AutoPlayer::NearestFoe(const CharacterControl& me) const {
  CharacterControl* best = nullptr;
  float bestDistance = 0.0f;
  const Vec3 a = me._myTransform->position();
  for (const Foe& f : foes_) {
    if (!Alive(*f.fighter)) continue;
    const float d = glm::distance(a, f.fighter->_myTransform->position());
    if (!best || d < bestDistance) {
      best = f.fighter;
      bestDistance = d;
    }
  }
  return best;
}

// The foe to fight: the nearest, unless enemies stand on both sides - then the nearest of the
// smaller side, so that the rest end up in front instead of behind.
CharacterControl* AutoPlayer::Target(const CharacterControl& me) const {
  CharacterControl* nearest = NearestFoe(me);
  if (!nearest) return nullptr;
  const float z = me._myTransform->position().z;
  int left = 0;
  int right = 0;
  CharacterControl* nearestLeft = nullptr;
  CharacterControl* nearestRight = nullptr;
  for (const Foe& f : foes_) {
    if (!Alive(*f.fighter)) continue;
    const float dz = f.fighter->_myTransform->position().z - z;
    if (std::abs(dz) > kFlankDistance) continue;
    CharacterControl*& closest = dz < 0.0f ? nearestLeft : nearestRight;
    (dz < 0.0f ? left : right) += 1;
    if (!closest || std::abs(dz) < std::abs(closest->_myTransform->position().z - z)) closest = f.fighter;
  }
  if (left == 0 || right == 0) return nearest;
  return left <= right ? nearestLeft : nearestRight;
}

// A wind-up: an enemy close by, facing the player, that has just started an attack.
CharacterControl* AutoPlayer::WindUp(const CharacterControl& me) {
  CharacterControl* threat = nullptr;
  const Vec3 a = me._myTransform->position();
  for (Foe& f : foes_) {
    const AnimStates now = f.fighter->_state;
    const bool started = (now == AnimStates::ATTACK || now == AnimStates::JUMPATTACK) && f.lastState != now;
    f.lastState = now;
    if (!started || !Alive(*f.fighter)) continue;
    const Vec3 b = f.fighter->_myTransform->position();
    const bool facesMe = static_cast<float>(f.fighter->_direction) == Sign(a.z - b.z);
    const bool canGuard = me._state == AnimStates::IDLE || me._state == AnimStates::DEFENCE;
    if (facesMe && glm::distance(a, b) <= kThreatDistance && canGuard && Random::Range(0, 100) < guardChance) {
      threat = f.fighter;
    }
  }
  return threat;
}

void AutoPlayer::Approach(const CharacterControl& me, const CharacterControl& foe) {
  const Vec3 a = me._myTransform->position();
  const Vec3 b = foe._myTransform->position();
  const float dz = b.z - a.z;
  const float dx = b.x - a.x;
  // Close enough along z: only turn to face the foe (a light touch of the stick turns the
  // fighter and, kept short, barely moves it).
  float leftRight = std::abs(dz) > kStrikeReach * 0.8f ? Sign(dz) : Sign(dz) * 0.3f;
  // A positive up/down input walks towards smaller x.
  float upDown = std::abs(dx) > kStrikeDepth * 0.5f ? -Sign(dx) * std::min(1.0f, std::abs(dx) * 2.0f) : 0.0f;
  if (std::abs(dz) > 2.0f && std::abs(dz) < 3.0f && me._state == AnimStates::IDLE &&
      Random::Range(0, 1000) < jumpChance) {
    Tap(KeyCode::Space);  // jump in and strike from the air
    airStrikeAt_ = platform::Time::time() + 0.3f;
  }
  Walk(leftRight, upDown);
}

void AutoPlayer::Strike(const CharacterControl& me) {
  const float now = platform::Time::time();
  if (flurryLeft_ <= 0) flurryLeft_ = Random::Range(flurryMin, flurryMax + 1);
  flurryLeft_ -= 1;
  nextStrike_ = now + (flurryLeft_ > 0 ? Random::Range(0.22f, 0.4f) : Random::Range(breatherMin, breatherMax));
  if (me._state == AnimStates::GRAB) {
    Tap(KeyCode::C);  // blows of the hold
    return;
  }
  const int r = Random::Range(0, 100);
  if (r < grabChance) {
    Tap(KeyCode::C);
  } else if (r < grabChance + jumpChance && me._state == AnimStates::IDLE) {
    Tap(KeyCode::Space);
    airStrikeAt_ = platform::Time::time() + 0.3f;
  } else if (r < 60 || !me._holdedWeaopons.empty()) {  // armed, it swings rather than kicks
    Tap(KeyCode::Z);
  } else {
    Tap(KeyCode::X);
  }
}

// ---- objects: lift one now and then, throw it at an enemy ----

void AutoPlayer::ChooseObjectToLift(const CharacterControl& me) {
  if (liftTarget_ || me._lifting || me._state != AnimStates::IDLE) return;
  if (Random::Range(0, 100) >= liftChance) return;
  const Vec3 a = me._myTransform->position();
  float best = kLiftSearchRadius;
  for (game::BreakableObj* obj : platform::Objects::FindObjectsOfType<game::BreakableObj>()) {
    if (obj->_lifted || obj->_throwed) continue;
    const float d = glm::distance(a, obj->transform()->position());
    if (d < best) {
      best = d;
      liftTarget_ = obj;
    }
  }
  liftGiveUp_ = platform::Time::time() + kLiftWalkLimit;
}

// Walks to the chosen object and lifts it; false once there is nothing to go for.
bool AutoPlayer::GoLift(const CharacterControl& me) {
  game::BreakableObj* obj = liftTarget_;
  if (!obj) return false;
  const bool gone = !obj->gameObject()->activeInHierarchy() || obj->_lifted || obj->_throwed;
  if (gone || me._lifting || platform::Time::time() > liftGiveUp_) {
    liftTarget_ = nullptr;
    return false;
  }
  const Vec3 a = me._myTransform->position();
  const Vec3 b = obj->transform()->position();
  const float dz = b.z - a.z;
  const float dx = b.x - a.x;
  // The lift reaches an object half a step ahead: stand just short of it, facing it.
  const bool placed = std::abs(dz) > 0.5f && std::abs(dz) < 1.0f && std::abs(dx) < 0.6f;
  if (placed && static_cast<float>(me._direction) == Sign(dz)) {
    Walk(0.0f, 0.0f);
    if (me._state == AnimStates::IDLE) {
      Tap(KeyCode::C);
      liftTarget_ = nullptr;
    }
    return true;
  }
  const float leftRight = std::abs(dz) >= 1.0f ? Sign(dz) : (std::abs(dz) <= 0.5f ? -Sign(dz) : Sign(dz) * 0.3f);
  const float upDown = std::abs(dx) >= 0.3f ? -Sign(dx) * std::min(1.0f, std::abs(dx) * 2.0f) : 0.0f;
  Walk(leftRight, upDown);
  return true;
}

// With an object in the hands, or a worn-out weapon (the next punch throws it): line up with
// the enemy and throw from a few steps off.
bool AutoPlayer::ThrowCarried(const CharacterControl& me, const CharacterControl& foe) {
  const bool spentWeapon = me._holdedWeaopons.size() == 1 && me._holdedWeaopons.front()->_useCount <= 0;
  if (!me._lifting && !spentWeapon) return false;
  const Vec3 a = me._myTransform->position();
  const Vec3 b = foe._myTransform->position();
  const float dz = b.z - a.z;
  const bool lined = std::abs(dz) <= kThrowReach && std::abs(b.x - a.x) <= kStrikeDepth;
  if (lined && static_cast<float>(me._direction) == Sign(dz)) {
    Walk(0.0f, 0.0f);
    if (me._state == AnimStates::IDLE && !me._attackLock) Tap(KeyCode::Z);
    return true;
  }
  Approach(me, foe);
  return true;
}

bool AutoPlayer::AnswerLessonPanel() {
  if (!platform::Objects::Find(kLessonPanel) && !platform::Objects::Find(kLessonLosePanel)) return false;
  ReleaseAll();
  // Every other frame, so that each press is a fresh one.
  if (platform::Time::frameCount() % 2 == 0) Tap(KeyCode::Return);
  return true;
}

void AutoPlayer::Tap(KeyCode key) {
  // Held and released before the next latch: the input layer still shows one frame held.
  Hold(key, true);
  Hold(key, false);
}

void AutoPlayer::Hold(KeyCode key, bool held) { platform::Engine::Current().input().SetKey(kSource, key, held); }

void AutoPlayer::Walk(float leftRight, float upDown) {
  platform::Input& input = platform::Engine::Current().input();
  input.SetAxis(kSource, platform::Input::kHorizontal, leftRight);
  input.SetAxis(kSource, platform::Input::kVertical, upDown);
}

void AutoPlayer::ReleaseAll() {
  guarding_ = false;
  platform::Engine::Current().input().ClearSource(kSource);
}

}  // namespace app
