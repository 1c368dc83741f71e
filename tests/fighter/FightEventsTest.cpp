/*
 * Checks how fight events travel from publisher to subscribers, first on a bare `FightEvents` and
 * then in a real fight. The bare tests cover order, subscribing during delivery, and copying. The
 * arena tests kill an enemy with one direct call to `MakeReaction` and compare what is heard with
 * the stage present and with it taken away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FighterArena.h"
#include "fighter/CharacterControl.h"
#include "fighter/FightEvents.h"
#include "match/GamePlayManager.h"
#include "meta/TraceEvents.h"

using game::CharacterControl;
using game::FightEvents;

namespace {

game::AttackO Jab() {
  game::AttackO a;
  a.Attack._animation.path = "Fighter/Jab";
  a._attackType = game::AttackType::BoddyAttack;
  return a;
}

// What a late subscriber hears of the fight, in order.
struct Listener {
  std::vector<std::string> heard;
  const CharacterControl* died = nullptr;

  // The handlers capture `this`, so the listener must stay at the same address while events are
  // being published. They all write to one list, which is what makes the order across different
  // kinds visible.
  explicit Listener(FightEvents& events) {
    events.Subscribe<game::HealthChanged>([this](const game::HealthChanged&) { heard.push_back("health"); });
    events.Subscribe<game::InfoTextRequested>(
        [this](const game::InfoTextRequested& e) { heard.push_back(std::string("text ") + e.text); });
    events.Subscribe<game::BlinkRequested>([this](const game::BlinkRequested&) { heard.push_back("blink"); });
    // `std::to_string` writes six decimals, so a duration of 0.1 is stored as "slow 0.100000". The
    // expected list below builds its text the same way.
    events.Subscribe<game::SlowMotionRequested>(
        [this](const game::SlowMotionRequested& e) { heard.push_back("slow " + std::to_string(e.duration)); });
    events.Subscribe<game::FighterDied>([this](const game::FighterDied& e) {
      heard.push_back("died");
      died = &e.fighter;
    });
  }
};

}  // namespace

TEST(FightEvents, HandlersOfAKindRunInTheOrderTheySubscribedAndOnlyForTheirKind) {
  FightEvents events;
  std::vector<std::string> calls;
  events.Subscribe<game::CameraShakeRequested>([&](const game::CameraShakeRequested&) { calls.push_back("first"); });
  events.Subscribe<game::SlowMotionRequested>([&](const game::SlowMotionRequested&) { calls.push_back("other"); });
  events.Subscribe<game::CameraShakeRequested>([&](const game::CameraShakeRequested&) { calls.push_back("second"); });
  events.Publish(game::CameraShakeRequested{0.5f});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST(FightEvents, AHandlerMaySubscribeAnotherWhileAnEventIsDelivered) {
  FightEvents events;
  int late = 0;
  events.Subscribe<game::PowerUpEnded>([&](const game::PowerUpEnded&) {
    // Eight additions during one delivery are likely to make a growing list move its storage,
    // which would break a loop holding on to the old one. The total of 8 also shows that handlers
    // added on the way still get the current event.
    for (int i = 0; i < 8; ++i) events.Subscribe<game::PowerUpEnded>([&](const game::PowerUpEnded&) { ++late; });
  });
  events.Publish(game::PowerUpEnded{});
  EXPECT_EQ(late, 8);
}

TEST(FightEvents, ACopiedOwnerStartsWithNoHandlersOfItsOriginal) {
  FightEvents original;
  int calls = 0;
  original.Subscribe<game::PowerUpEnded>([&](const game::PowerUpEnded&) { ++calls; });
  // Copying the owner must not copy its handlers, as they may refer to the original's
  // surroundings. The original keeps its own, as the second publish shows.
  FightEvents copy = original;
  copy.Publish(game::PowerUpEnded{});
  EXPECT_EQ(calls, 0);
  original.Publish(game::PowerUpEnded{});
  EXPECT_EQ(calls, 1);
}

TEST(FightEvents, ASubscriberOfTheMatchHearsAnEnemyDieInTheStepsOrder) {
  fightertest::FighterArena arena;
  arena.Player();
  CharacterControl* enemy = arena.Enemy();
  arena.Frames(10);
  // Subscribes only after the setup and the first ten frames, so the list holds nothing but the
  // death.
  Listener listener(arena.manager->Events());
  // A blow of 10 against 5 health is fatal, so a single call runs through all the steps of dying.
  enemy->_currentHealth = 5.0f;
  enemy->_attackDirection = -enemy->_direction;

  enemy->MakeReaction(Jab(), 10.0f, nullptr, true, true);

  EXPECT_EQ(listener.heard,
            (std::vector<std::string>{"health", "text Defeated", "blink", "slow " + std::to_string(0.1f), "died"}));
  EXPECT_EQ(listener.died, enemy);
}

TEST(FightEvents, AFighterOnNoStageFightsOnTellingNoOne) {
  fightertest::FighterArena arena;
  arena.Player();
  CharacterControl* enemy = arena.Enemy();
  arena.Frames(10);
  // Without a stage the fighter has nobody to tell. It must still reach DEATH, but no death event
  // is traced.
  enemy->_stage = nullptr;
  enemy->_currentHealth = 5.0f;
  enemy->_attackDirection = -enemy->_direction;
  enemy->MakeReaction(Jab(), 10.0f, nullptr, true, true);
  EXPECT_EQ(enemy->_state, game::AnimStates::DEATH);
  EXPECT_EQ(arena.Count(game::trace::kDeath), 0);
}
