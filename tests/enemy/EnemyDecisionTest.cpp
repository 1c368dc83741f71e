// The enemy's attack decision (Combat) and its combo gate (CantCombo), called the way its
// frame decision calls them, with the engine's random draws steered where a roll matters.
#include <gtest/gtest.h>

#include "arena/BreakableObj.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"

#include "EnemyArena.h"
#include "arena/Weapons.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "player/PlayerControl.h"

namespace enemytest {
namespace {

using game::AnimStates;
using game::EnemyControl;
using platform::RandomGenerator;
using platform::Vec3;

// True only when the name starts with the word, so "JumpPunch" does not count as a punch here.
bool IsPunch(const std::string& set) { return set.rfind("Punch", 0) == 0; }
bool IsKick(const std::string& set) { return set.rfind("Kick", 0) == 0; }

// One enemy two units from the player, ready to decide. The tests set a destination and call the
// decision directly, mostly without stepping a frame, so the result comes from that single call
// and not from the enemy's own loop.
class EnemyDecision : public EnemyArena {
 protected:
  void SetUp() override {
    SpawnPlayer(Vec3(0.0f, 0.0f, 0.0f));
    enemy = SpawnEnemy(Vec3(0.0f, 0.0f, 2.0f));
    // Every combo gate passes its roll, no grab and no jump attack unless a test says so.
    enemy->_attackFreq = 100;
    // A grab needs a roll below its frequency, so 0 rules it out.
    enemy->_grabFreq = 0;
    // A jump attack needs a roll at or below its frequency, so 0 would still let a roll of 0
    // through; only a negative value rules it out.
    enemy->_jumpAttackFreq = -1;
    Unlock(*enemy);
  }
  // Puts the enemy's destination `d` ahead of it along z.
  void DestinationAt(float d) { enemy->destinationPos = enemy->transform()->position() + Vec3(0.0f, 0.0f, d); }
  // Puts the weapon straight into the enemy's hand list, with no pick-up move and so no attack
  // event that would disturb Attacked(). It is created away from the fighters, and each call adds
  // one more weapon to the hand.
  game::Weapons* Hold(int useCount) {
    game::Weapons* w = SpawnWeapon(Vec3(5.0f, 0.0f, 9.0f));
    w->_picked = true;
    w->_useCount = useCount;
    enemy->_characterControl->_holdedWeaopons.push_back(w);
    return w;
  }
  // An attack, or the throw of a carried object, which puts the fighter into ATTACK too.
  bool Attacked() const {
    return !AttackSetsOf(*enemy->_characterControl).empty() ||
           enemy->_characterControl->_state == game::AnimStates::ATTACK;
  }
  // Asks for both the flag and the pending unlock call. A lock that a test sets by hand has no
  // such call and is therefore not mistaken for one that Combat started.
  bool LockStarted() const { return enemy->_combatLock && enemy->IsInvoking(EnemyControl::kCombatUnLock); }

  EnemyControl* enemy = nullptr;
};

// One situation for Combat and what must come of it. `acts` is checked twice, against the return
// value and against the visible attack or throw, while `locks` is separate because a throw acts
// without locking. `useCount` has no effect when no weapon is held.
struct BranchCase {
  const char* name;
  float d;
  int heldWeapons;  // spent weapons (use count 0) in hand
  int useCount;
  bool lifting;
  bool acts;
  bool locks;
};

class EnemyBranches : public EnemyDecision, public ::testing::WithParamInterface<BranchCase> {};

// Hands and distance are set up first, then Combat is called once. The gate passes on any roll
// here, since rolls run from 0 to 99 and the frequency is 100, so distance and hands alone decide.
TEST_P(EnemyBranches, TakesTheBranchItsDistanceAndHandsCallFor) {
  const BranchCase& c = GetParam();
  for (int i = 0; i < c.heldWeapons; ++i) Hold(c.useCount);
  enemy->_characterControl->_lifting = c.lifting;
  if (c.lifting) {
    // The lifting flag alone is not a complete state: the fighter also needs the object it
    // carries, so a real crate is created to the side and attached by hand.
    platform::GameObject* crate =
        platform::Resources::Spawn("Breakables/WoodenCrate", Vec3(3.0f, 0.0f, 9.0f), platform::Identity());
    enemy->_characterControl->_liftedObj = crate->GetComponent<game::BreakableObj>();
  }
  DestinationAt(c.d);
  EXPECT_EQ(enemy->Combat(), c.acts);
  EXPECT_EQ(Attacked(), c.acts) << "the punch command is what throws a spent weapon or a lifted object";
  EXPECT_EQ(LockStarted(), c.locks);
}

INSTANTIATE_TEST_SUITE_P(Bounds, EnemyBranches,
                         ::testing::Values(
                             // At 0.5 the close branch strikes and locks, even with a spent weapon in hand.
                             BranchCase{"CloseAtHalf", 0.5f, 0, 0, false, true, true},
                             BranchCase{"CloseAtHalfWithSpentWeapon", 0.5f, 1, 0, false, true, true},
                             // Just past 0.5 and up to 3.5 a single spent weapon is thrown, without a lock.
                             BranchCase{"ThrowJustPastHalf", 0.5001f, 1, 0, false, true, false},
                             BranchCase{"ThrowAtThreeAndAHalf", 3.5f, 1, 0, false, true, false},
                             BranchCase{"NoThrowPastThreeAndAHalf", 3.5001f, 1, 0, false, false, false},
                             BranchCase{"NoThrowOfAWeaponWithUsesLeft", 1.0f, 1, 1, false, false, false},
                             BranchCase{"NoThrowWithTwoWeapons", 1.0f, 2, 0, false, false, false},
                             BranchCase{"NothingBetweenTheBranches", 0.75f, 0, 0, false, false, false},
                             // A lifted object is thrown from up to 2.0.
                             BranchCase{"LiftThrowAtTwo", 2.0f, 0, 0, true, true, false},
                             BranchCase{"NoLiftThrowPastTwo", 2.0001f, 0, 0, true, false, false}),
                         [](const ::testing::TestParamInfo<BranchCase>& info) { return info.param.name; });

// A destination at 2.0 lies within the throw range of a spent weapon, which ends at 3.5, so the
// lock is the one thing left that can stop the throw.
TEST_F(EnemyDecision, ASpentWeaponIsThrownOnlyWhenTheComboGatePasses) {
  Hold(0);
  DestinationAt(2.0f);
  enemy->_combatLock = true;  // the gate refuses while the lock is on
  EXPECT_FALSE(enemy->Combat());
  EXPECT_FALSE(Attacked());
}

// `freq` and `roll` are compared directly, `d` is the distance to the destination, and
// `targetsWeapon` gives the enemy a weapon to go for, which must suppress the jump.
struct JumpCase {
  const char* name;
  int freq;
  int roll;
  float d;
  bool targetsWeapon;
  bool jumps;
};

class EnemyJumpAttack : public EnemyDecision, public ::testing::WithParamInterface<JumpCase> {};

// The comparison includes equality: with a frequency of 10 a roll of 10 jumps and 11 does not, so
// eleven of the hundred possible rolls succeed. A frequency of 0 still succeeds on one roll in a
// hundred.
TEST_P(EnemyJumpAttack, JumpsWhenTheRollIsAtMostItsFrequency) {
  const JumpCase& c = GetParam();
  enemy->_jumpAttackFreq = c.freq;
  // Only the fact that there is a weapon target matters. The destination is set by hand on the
  // next line, so the weapon's own place does not change the distance under test.
  if (c.targetsWeapon) enemy->_gonnaPickWeapon = SpawnWeapon(Vec3(0.0f, 0.0f, 9.0f));
  DestinationAt(c.d);
  // Draws: the combo gate's roll (passes at any value), then the jump roll.
  SeedFor([&](RandomGenerator& g) { return g.Range(0, 100) >= 0 && g.Range(0, 100) == c.roll; });
  // Combat has to come straight after the seeding, with no frame stepped in between. Any other
  // draw would shift the sequence and hand the jump roll a different value.
  EXPECT_EQ(enemy->Combat(), c.jumps);
  EXPECT_EQ(enemy->_jumpingAtackInProgress, c.jumps);
  // The blow is a delayed call, so right after the decision it is only pending, and the jump shows
  // in the animator flag and the progress flag.
  EXPECT_EQ(enemy->IsInvoking(EnemyControl::kJumpingAttack), c.jumps);
  EXPECT_EQ(enemy->_characterControl->_animator->GetBool("Jump"), c.jumps);
  EXPECT_FALSE(Attacked());  // the air blow comes 0.25 s later
}

// Most cases use a roll of 0 with a frequency of 0, the narrowest pass there is, so that distance
// or weapon target alone turns the result. The reach includes 1.5 and ends before 1.5001.
INSTANTIATE_TEST_SUITE_P(Rolls, EnemyJumpAttack,
                         ::testing::Values(JumpCase{"ZeroFrequencyStillJumpsOnARollOfZero", 0, 0, 1.0f, false, true},
                                           JumpCase{"ZeroFrequencyRollOfOne", 0, 1, 1.0f, false, false},
                                           JumpCase{"TenPercentJumpsOnTen", 10, 10, 1.0f, false, true},
                                           JumpCase{"TenPercentNotOnEleven", 10, 11, 1.0f, false, false},
                                           JumpCase{"JumpsFromOneAndAHalf", 0, 0, 1.5f, false, true},
                                           JumpCase{"NotFromFurther", 0, 0, 1.5001f, false, false},
                                           JumpCase{"NotWhileGoingForAWeapon", 0, 0, 1.0f, true, false}),
                         [](const ::testing::TestParamInfo<JumpCase>& info) { return info.param.name; });

// Follows a jump attack through to its blow by stepping frames, where the cases above stop at the
// decision.
TEST_F(EnemyDecision, AJumpAttackStrikesFromTheAirAndKeepsMovingForward) {
  enemy->_jumpAttackFreq = 100;
  DestinationAt(1.0f);
  const float startZ = enemy->transform()->position().z;
  ASSERT_TRUE(enemy->Combat());
  // Must come after Combat, which needed the gate open. With 0 no roll is below the frequency, so
  // the enemy's own loop cannot add a second attack during the 0.6 seconds and the count of one
  // stays meaningful.
  enemy->_attackFreq = 0;  // from here on only the jump attack acts
  Seconds(0.6f);
  const std::vector<std::string> sets = AttackSetsOf(*enemy->_characterControl);
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_TRUE(sets[0] == "JumpPunch" || sets[0] == "JumpKick") << sets[0];
  // Facing -z (the player stands behind it at z 0), it flew forward, towards the player.
  EXPECT_LT(enemy->transform()->position().z, startZ - 0.1f);
}

// `kind` checks the name of the attack set and is null for the grab, which has none. The test must
// therefore return before calling it when `strikes` is false.
struct CloseCase {
  const char* name;
  int grabRoll;
  int coin;
  bool strikes;
  bool (*kind)(const std::string&);
};

class EnemyCloseChoice : public EnemyDecision, public ::testing::WithParamInterface<CloseCase> {};

// At 0.3 the enemy is within the close branch, which ends at 0.5. With a grab frequency of 10, a
// roll of 9 grabs and a roll of 10 goes on to the coin, where 0 punches and 1 kicks.
TEST_P(EnemyCloseChoice, GrabsBelowItsGrabFrequencyElsePunchesOrKicksByACoin) {
  const CloseCase& c = GetParam();
  enemy->_grabFreq = 10;
  DestinationAt(0.3f);
  // Draws: the gate's roll, the grab roll, then (for a strike) the coin.
  SeedFor([&](RandomGenerator& g) {
    // The three draws are tested in the order Combat makes them. The coin is fixed for the grab
    // case too, although a roll of 9 has already settled the outcome.
    return g.Range(0, 100) >= 0 && g.Range(0, 100) == c.grabRoll && g.Range(0, 2) == c.coin;
  });
  EXPECT_TRUE(enemy->Combat());
  EXPECT_TRUE(LockStarted());
  const std::vector<std::string> sets = AttackSetsOf(*enemy->_characterControl);
  if (!c.strikes) {
    EXPECT_TRUE(sets.empty()) << "a grab is neither a punch nor a kick";
    return;
  }
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_TRUE(c.kind(sets[0])) << sets[0];
}

INSTANTIATE_TEST_SUITE_P(Rolls, EnemyCloseChoice,
                         ::testing::Values(CloseCase{"GrabOnNine", 9, 0, false, nullptr},
                                           CloseCase{"PunchOnTenAndHeads", 10, 0, true, IsPunch},
                                           CloseCase{"KickOnTenAndTails", 10, 1, true, IsKick}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

// The weapon at z 2.2 is 0.2 ahead of the enemy at z 2, in agreement with the destination set
// below. The lock is already on, yet LockStarted() still proves something, because it also wants
// the pending unlock that only a new lock brings.
TEST_F(EnemyDecision, AtCloseRangeAWeaponTargetIsPickedBeforeAnythingElse) {
  enemy->_gonnaPickWeapon = SpawnWeapon(Vec3(0.0f, 0.0f, 2.2f));
  enemy->_combatLock = true;  // the pick does not ask the combo gate
  DestinationAt(0.2f);
  EXPECT_TRUE(enemy->Combat());
  EXPECT_EQ(enemy->_gonnaPickWeapon, nullptr);
  EXPECT_TRUE(LockStarted());
  EXPECT_EQ(AttackSetsOf(*enemy->_characterControl).size(), 1u) << "the punch command picks weapons up";
}

// A refused gate must leave no trace: the lock belongs to an action, so an enemy that did nothing
// stays free to decide again.
TEST_F(EnemyDecision, AtCloseRangeAShutGateMeansNoAction) {
  enemy->_attackFreq = 0;
  DestinationAt(0.2f);
  EXPECT_FALSE(enemy->Combat());
  EXPECT_FALSE(Attacked());
  EXPECT_FALSE(enemy->_combatLock);
}

// ---- the combo gate ----

struct GateCase {
  // Each case names the enemy's frequency and roll, the two blocking flags, the player's state and
  // whether attacks on an airborne player are allowed. `refuses` is the expected answer of
  // CantCombo, where true means no attack.
  const char* name;
  int attackFreq;
  int roll;
  bool lock;
  bool inactive;
  AnimStates playerState;
  bool airAllowed;
  bool refuses;
};

class EnemyComboGate : public EnemyDecision, public ::testing::WithParamInterface<GateCase> {};

// Checks the answer and also how many random numbers it used. A gate that skipped its roll when
// another condition refused would shift later draws, and the tests that seed a whole sequence
// would then read the wrong ones.
TEST_P(EnemyComboGate, RefusesOnTheFirstConditionThatHoldsAndAlwaysRollsOnce) {
  const GateCase& c = GetParam();
  enemy->_attackFreq = c.attackFreq;
  enemy->_combatLock = c.lock;
  enemy->_canAttackWhilePlayerInAir = c.airAllowed;
  player->GetComponent<game::PlayerControl>()->_inactive = c.inactive;
  player->_state = c.playerState;
  // No roll can be -1, so if the seed search failed the final comparison could not pass by
  // accident.
  int after = -1;
  SeedFor([&](RandomGenerator& g) {
    if (g.Range(0, 100) != c.roll) return false;
    // Remembers the draw that follows the gate's roll. The search stops at the first seed that
    // gets this far, so the value kept belongs to the seed the engine receives.
    after = g.Range(0, 100);
    return true;
  });
  EXPECT_EQ(enemy->CantCombo(), c.refuses);
  EXPECT_EQ(world.engine().random().Range(0, 100), after) << "exactly one roll, whatever refuses";
}

constexpr AnimStates kIdle = AnimStates::IDLE;

// The passing roll is strictly below the frequency: 49 passes at 50 and 50 does not, while at 0
// even a roll of 0 refuses. The other cases use 100 and 0, which pass by themselves, so the single
// flag or player state that differs decides. Allowing air attacks lifts the refusal for JUMP and
// AIR.
INSTANTIATE_TEST_SUITE_P(
    Conditions, EnemyComboGate,
    ::testing::Values(
        GateCase{"RollBelowFrequencyPasses", 50, 49, false, false, kIdle, false, false},
        GateCase{"RollAtFrequencyRefuses", 50, 50, false, false, kIdle, false, true},
        GateCase{"ZeroFrequencyAlwaysRefuses", 0, 0, false, false, kIdle, false, true},
        GateCase{"LockRefuses", 100, 0, true, false, kIdle, false, true},
        GateCase{"InvulnerablePlayerRefuses", 100, 0, false, true, kIdle, false, true},
        GateCase{"PlayerKnockingDown", 100, 0, false, false, AnimStates::KNOCKINGDOWN, false, true},
        GateCase{"PlayerAttacking", 100, 0, false, false, AnimStates::ATTACK, false, true},
        GateCase{"PlayerJumpAttacking", 100, 0, false, false, AnimStates::JUMPATTACK, false, true},
        GateCase{"PlayerPicking", 100, 0, false, false, AnimStates::PICK, false, true},
        GateCase{"PlayerGrabbing", 100, 0, false, false, AnimStates::GRAB, false, true},
        GateCase{"PlayerJumping", 100, 0, false, false, AnimStates::JUMP, false, true},
        GateCase{"PlayerInTheAir", 100, 0, false, false, AnimStates::AIR, false, true},
        GateCase{"PlayerJumpingWhenAirAttacksAllowed", 100, 0, false, false, AnimStates::JUMP, true, false},
        GateCase{"PlayerInTheAirWhenAirAttacksAllowed", 100, 0, false, false, AnimStates::AIR, true, false},
        GateCase{"PlayerReeling", 100, 0, false, false, AnimStates::HIT, false, false},
        GateCase{"PlayerLying", 100, 0, false, false, AnimStates::KNOCKDOWN, false, false},
        GateCase{"PlayerStandingUp", 100, 0, false, false, AnimStates::STANDINGUP, false, false},
        GateCase{"PlayerDefending", 100, 0, false, false, AnimStates::DEFENCE, false, false},
        GateCase{"PlayerHeldByAnother", 100, 0, false, false, AnimStates::GRABBED, false, false},
        GateCase{"PlayerLifting", 100, 0, false, false, AnimStates::LIFT, false, false},
        GateCase{"PlayerPoweringUp", 100, 0, false, false, AnimStates::POWERINGUP, false, false}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return info.param.name; });

TEST_F(EnemyDecision, TheGateIsRolledAfreshInEachBranchOfOneDecision) {
  // Holding someone at range 1.0: the range branch rolls the gate (and the jump roll), finds
  // nothing to do, and the close branch, open in GRAB, rolls the gate again.
  enemy->_attackFreq = 50;
  // The destination at 1.0 is beyond the 0.5 of the close branch, so without this state the second
  // gate roll would not be reached.
  enemy->_characterControl->_state = AnimStates::GRAB;
  DestinationAt(1.0f);
  // With a frequency of 50 the first gate roll of 10 passes. The second then refuses at 60 and
  // passes at 40. The refusing case runs first because it starts no action and no lock, which
  // leaves the same enemy fit for the next round.
  for (const auto& [second, acts] : {std::pair{60, false}, std::pair{40, true}}) {
    // The loop variable is copied into a capture of its own, since some compilers do not accept a
    // structured binding captured directly.
    SeedFor([&, second = second](RandomGenerator& g) {
      return g.Range(0, 100) == 10 && g.Range(0, 100) >= 0 && g.Range(0, 100) == second;
    });
    EXPECT_EQ(enemy->Combat(), acts) << "second gate roll " << second;
  }
}

}  // namespace
}  // namespace enemytest
