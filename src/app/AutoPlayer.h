#pragma once
// A bot that plays the player in headless runs (`sim --autoplay`). It reads the scene as a
// player sees it - positions, facings, health and what each fighter is doing - and acts only
// through the input layer, with the source "bot". It plays as a good player does: it guards
// (facing the blow) when an enemy next to it winds up, keeps the enemies on one side by
// beating the one that flanks it first, strings its blows into combos with short breathers,
// jumps in with air attacks, grabs now and then, answers the onboarding's panels, swings a weapon it
// holds and throws it once worn out, lifts a breakable object near by and throws it at the nearest
// enemy, spends a full power-up bar and walks on when the walk-on hint shows. It opens a level's
// opening dialogue and reads it line by line. Its choices use the engine's seeded random numbers,
// so a seed replays.
#include <vector>

#include "fighter/AnimStates.h"
#include "platform/core/Behaviour.h"
#include "platform/input/KeyCode.h"

namespace game {
class BreakableObj;
class CharacterControl;
class DialogueControls;
class HandPointer;
class PowerUpScript;
}  // namespace game

namespace app {

class AutoPlayer : public platform::Behaviour {
 public:
  static constexpr const char* kSource = "bot";

  // Distances along the left/right axis (z) and the depth axis (x) within which a blow reaches.
  static constexpr float kStrikeReach = 1.15f;
  static constexpr float kStrikeDepth = 0.45f;
  // An enemy this near that starts an attack facing the player is a wind-up to answer.
  static constexpr float kThreatDistance = 1.8f;
  static constexpr float kFoeSearchPeriod = 0.5f;
  // Seconds between two presses in the opening dialogue: one line read, the next begun.
  static constexpr float kReadingTime = 0.4f;
  // The onboarding's panels, which wait for a press of their button (Enter does it).
  static constexpr const char* kLessonPanel = "EduPanel";
  static constexpr const char* kLessonLosePanel = "LosePanel";

  // Percent chances of the bot's choices.
  int guardChance = 85;
  int grabChance = 8;
  int jumpChance = 8;
  int liftChance = 12;  // per look round for objects, twice a second
  // How near an object must be to be worth the walk, how long the walk may take, and how far
  // off an enemy may stand for a throw at it.
  static constexpr float kLiftSearchRadius = 5.0f;
  static constexpr float kLiftWalkLimit = 4.0f;
  static constexpr float kThrowReach = 3.0f;
  // Blows of one flurry, and the breather after it in seconds (enemies do not start combos
  // against an attacker, so short breathers keep them out; a full combo knocks down).
  int flurryMin = 3;
  int flurryMax = 5;
  float breatherMin = 0.15f;
  float breatherMax = 0.45f;
  // Enemies this far along z on both sides of the bot count as flanking it.
  static constexpr float kFlankDistance = 3.0f;

  void Update() override;
  void OnDisable() override;

 private:
  struct Foe {
    game::CharacterControl* fighter;
    game::AnimStates lastState;
  };
  game::CharacterControl* Player();
  void RefreshFoes();
  game::CharacterControl* NearestFoe(const game::CharacterControl& me) const;
  game::CharacterControl* Target(const game::CharacterControl& me) const;
  // The enemy that just started a blow at the bot from close by, if any.
  game::CharacterControl* WindUp(const game::CharacterControl& me);
  bool Guard(const game::CharacterControl& me);
  void Approach(const game::CharacterControl& me, const game::CharacterControl& foe);
  void Strike(const game::CharacterControl& me);
  void ChooseObjectToLift(const game::CharacterControl& me);
  bool GoLift(const game::CharacterControl& me);
  bool ThrowCarried(const game::CharacterControl& me, const game::CharacterControl& foe);
  // Presses the button of an onboarding panel that is up; false when none is.
  bool AnswerLessonPanel();
  void Tap(platform::KeyCode key);
  void Hold(platform::KeyCode key, bool held);
  void Walk(float leftRight, float upDown);
  void ReleaseAll();
  bool WalkOnHintShown();
  // True while the opening dialogue is offered or open (the bot then does nothing else).
  bool Listen();
  bool PowerUpReady(const game::CharacterControl& me);

  game::CharacterControl* player_ = nullptr;
  std::vector<Foe> foes_;
  float nextStrike_ = 0.0f;
  int flurryLeft_ = 0;
  float guardUntil_ = -1.0f;
  game::CharacterControl* attacker_ = nullptr;  // whom the guard faces
  float airStrikeAt_ = -1.0f;                   // a jump in progress gets its air blow at this time
  float nextFoeSearch_ = 0.0f;                  // the scene is searched for new enemies twice a second
  bool guarding_ = false;
  game::BreakableObj* liftTarget_ = nullptr;
  float liftGiveUp_ = 0.0f;
  game::HandPointer* hint_ = nullptr;
  game::PowerUpScript* bar_ = nullptr;
  game::DialogueControls* talk_ = nullptr;
  float nextPress_ = 0.0f;
};

}  // namespace app
