/*
 * Checks which actions a fighter refuses in each state, and how it comes back to idle. Tests write
 * the state, flags, health or position straight into a fighter taken from the arena, then call a
 * predicate or ToIDLE and read the result. Because the state is forced rather than reached by
 * play, most checks need no frames in between; the few that depend on the animator run some. The
 * fixture builds a new arena for every test, so forced values don't carry over.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

#include "FighterArena.h"
#include "enemy/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "meta/TraceEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"

using game::AnimStates;
using game::CharacterControl;

namespace {

using S = AnimStates;
// The list is kept by hand, so a state added to the enum is not covered until it is added here
// too.
const AnimStates kAll[] = {S::IDLE,       S::JUMP,   S::AIR,        S::HIT,       S::KNOCKINGDOWN, S::KNOCKDOWN,
                           S::STANDINGUP, S::ATTACK, S::JUMPATTACK, S::PICK,      S::GRAB,         S::GRABBED,
                           S::DEFENCE,    S::DEATH,  S::LIFT,       S::POWERINGUP};

struct PredicateCase {
  const char* name;
  bool (CharacterControl::*predicate)() const;
  // Holds only the states that refuse; a state left out is asserted to allow the action, so a
  // missing entry fails just as a surplus one does.
  std::set<AnimStates> refused;
};

// IDLE and POWERINGUP stand in no row, so neither state blocks anything by itself. ATTACK is
// absent from CantAttack, which lets one attack follow another unless the attack lock forbids it,
// and HIT is absent from CantEskiv, so a fighter that is being hit may still dodge.
const PredicateCase kPredicates[] = {
    {"CantMove",
     &CharacterControl::CantMove,
     {S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP, S::ATTACK, S::PICK, S::GRAB, S::GRABBED, S::DEFENCE,
      S::DEATH, S::LIFT}},
    {"CantRotate",
     &CharacterControl::CantRotate,
     {S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP, S::PICK, S::GRAB, S::GRABBED, S::DEFENCE, S::DEATH,
      S::LIFT}},
    {"CantAttack",
     &CharacterControl::CantAttack,
     {S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP, S::JUMPATTACK, S::GRABBED, S::DEATH, S::LIFT}},
    {"CantJump",
     &CharacterControl::CantJump,
     {S::JUMP, S::AIR, S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP, S::JUMPATTACK, S::PICK, S::GRABBED,
      S::DEFENCE, S::DEATH, S::LIFT}},
    {"CantGrab",
     &CharacterControl::CantGrab,
     {S::JUMP, S::AIR, S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP, S::JUMPATTACK, S::PICK, S::GRABBED,
      S::DEATH, S::LIFT}},
    {"CantDefence",
     &CharacterControl::CantDefence,
     {S::JUMP, S::AIR, S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP, S::ATTACK, S::JUMPATTACK, S::PICK,
      S::DEATH, S::LIFT}},
    {"CantEskiv",
     &CharacterControl::CantEskiv,
     {S::JUMP, S::AIR, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP, S::JUMPATTACK, S::PICK, S::DEATH, S::LIFT}},
};

class PredicatesTest : public ::testing::Test {
 protected:
  // The frames run before any value is forced, so the fighter's own start-up cannot overwrite what
  // a test sets.
  void SetUp() override {
    fighter = arena.Enemy();
    arena.Frames(10);
  }
  fightertest::FighterArena arena;
  CharacterControl* fighter = nullptr;
};

}  // namespace

TEST_F(PredicatesTest, EachPredicateRefusesExactlyItsStates) {
  for (const PredicateCase& c : kPredicates) {
    for (AnimStates s : kAll) {
      // No frame runs between this write and the call, so nothing else can move the fighter out of
      // the forced state.
      fighter->_state = s;
      EXPECT_EQ((fighter->*c.predicate)(), c.refused.count(s) == 1)
          << c.name << " in state " << platform::EnumNames<AnimStates>::names[static_cast<int>(s)];
    }
  }
}

TEST_F(PredicatesTest, FlagsRefuseBeforeTheState) {
  fighter->_state = S::IDLE;
  fighter->_attackLock = true;
  EXPECT_TRUE(fighter->CantAttack());
  EXPECT_TRUE(fighter->CantGrab());
  EXPECT_FALSE(fighter->CantMove());
  // The lock has to be cleared before the lifting flag is tried, or the last check, that lifting
  // alone does not refuse an attack, would fail.
  fighter->_attackLock = false;
  fighter->_lifting = true;
  EXPECT_TRUE(fighter->CantJump());
  EXPECT_TRUE(fighter->CantDefence());
  EXPECT_FALSE(fighter->CantAttack());
}

TEST_F(PredicatesTest, JumpIsRefusedHighAboveGroundButNotOutOfReachOfIt) {
  fighter->_myTransform->SetPosition({0, 0.8f, 1});
  EXPECT_GT(fighter->DistanceToGround(), 0.5f);
  EXPECT_TRUE(fighter->CantJump());
  fighter->_myTransform->SetPosition({0, 40.0f, 1});  // no ground within the probe
  // A probe that finds nothing reports 0, the same value as standing on the ground, which is why
  // the jump is allowed at height 40 but refused at 0.8.
  EXPECT_FLOAT_EQ(fighter->DistanceToGround(), 0.0f);
  EXPECT_FALSE(fighter->CantJump());
}

TEST_F(PredicatesTest, ToIdleReturnsFreeStatesAndLeavesTheOthers) {
  struct Case {
    AnimStates from;
    AnimStates to;
  };
  const Case cases[] = {
      {S::HIT, S::IDLE},   {S::ATTACK, S::IDLE}, {S::STANDINGUP, S::IDLE},           {S::DEFENCE, S::IDLE},
      {S::AIR, S::IDLE},   {S::JUMP, S::JUMP},   {S::KNOCKINGDOWN, S::KNOCKINGDOWN}, {S::GRABBED, S::GRABBED},
      {S::DEATH, S::DEATH}};
  for (const Case& c : cases) {
    fighter->_state = c.from;
    fighter->ToIDLE();
    EXPECT_EQ(fighter->_state, c.to) << platform::EnumNames<AnimStates>::names[static_cast<int>(c.from)];
  }
}

TEST_F(PredicatesTest, ToIdleDoesNothingWhileTheFighterMayNotRun) {
  fighter->_dontRun = true;
  fighter->_state = S::HIT;
  fighter->ToIDLE();
  EXPECT_EQ(fighter->_state, S::HIT);
}

TEST_F(PredicatesTest, ToIdleWithoutHealthPlaysAStandingDeath) {
  fighter->_currentHealth = 0.0f;
  fighter->_state = S::HIT;
  fighter->ToIDLE();
  EXPECT_EQ(fighter->_state, S::DEATH);
  EXPECT_TRUE(fighter->_animator->GetBool("Death"));
  // rfind with position 0 matches only at the start, so this accepts any clip whose path begins
  // with the prefix.
  EXPECT_EQ(fighter->_animator->GetOverride("Die").path.rfind("Fighter/DieStand", 0), 0u);
  arena.Frames(5);
  EXPECT_EQ(fighter->_animator->GetCurrentAnimatorStateInfo().name, "Die");
}

TEST_F(PredicatesTest, ToIdleReseedsABusyEnemy) {
  auto* enemy = fighter->gameObject()->GetComponent<game::EnemyControl>();
  enemy->_dontMove = true;
  enemy->_combatLock = false;
  fighter->_state = S::HIT;
  fighter->ToIDLE();
  EXPECT_FALSE(enemy->_dontMove);
  EXPECT_TRUE(enemy->_combatLock);  // Seed restarted the combat lock
}

TEST_F(PredicatesTest, EveryStateChangeIsTraced) {
  // Counting from here skips the state changes traced while the arena was starting up.
  const size_t before = platform::Trace::Events(game::trace::kState).size();
  fighter->Defence(true);
  fighter->ToIDLE();
  const auto events = platform::Trace::Events(game::trace::kState);
  ASSERT_EQ(events.size(), before + 2);
  EXPECT_EQ(events[before]["from"], "IDLE");
  EXPECT_EQ(events[before]["to"], "DEFENCE");
  EXPECT_EQ(events[before + 1]["to"], "IDLE");
  EXPECT_EQ(events[before]["obj"], platform::Trace::NameOf(fighter->gameObject()));
}
