// Holds, escapes and lifts, driven through the fighter's grab command and the clips' own events.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

#include "FighterArena.h"
#include "arena/BreakableObj.h"
#include "enemy/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "player/PlayerControl.h"

using game::AnimStates;
using game::BreakableObj;
using game::CharacterControl;
using platform::Trace;
using platform::Vec3;

namespace {

// Sets up a player and a Thug one unit apart along z, close enough to grab. The tests follow a
// hold through its "grab" trace events as well as the fighters' own fields, since an event still
// shows what happened after the state has moved on.
class GrabsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player = arena.Player();
    enemy = arena.Enemy("Fighters/Enemy/Thug", Vec3(0.0f, 0.0f, 1.0f));
    enemy->GetComponent<game::EnemyControl>()->_avoidGrabFreq = -1;  // never avoids by chance
    // Sets both values, so the expected health in the tests can be counted down from 100.
    enemy->_maximumHealth = enemy->_currentHealth = 100.0f;
    arena.Frames(10);
  }
  // The "what" of every grab event so far.
  static std::vector<std::string> GrabWhats() {
    std::vector<std::string> out;
    for (const auto& e : Trace::Events("grab")) out.push_back(e["what"].get<std::string>());
    return out;
  }
  static int Count(const std::vector<std::string>& v, const std::string& what) {
    return static_cast<int>(std::count(v.begin(), v.end(), what));
  }
  // The number is a total since the trace began, not an increment: after one blow, asking for 1
  // returns at once and asking for 2 waits for another.
  bool RunUntilBlows(int blows, int maxFrames = 120) {
    return arena.RunUntil([&] { return Count(GrabWhats(), "blow") >= blows; }, maxFrames);
  }
  BreakableObj* Object(const std::string& path, const Vec3& at) {
    platform::GameObject* o = platform::Resources::Spawn(path, at, platform::Identity());
    return o->GetComponent<BreakableObj>();
  }
  // Declared before the pointers below, which point at fighters living in this arena.
  fightertest::FighterArena arena;
  CharacterControl* player = nullptr;
  CharacterControl* enemy = nullptr;
};

}  // namespace

TEST_F(GrabsTest, AHoldBeatsTheHeldFighterBlowByBlowAndIgnoresPressesDuringABlow) {
  // This one press both seizes the enemy and starts the first blow of the hold.
  player->GrabCombo();
  ASSERT_TRUE(player->_grabbed);
  EXPECT_EQ(player->_state, AnimStates::GRAB);
  EXPECT_EQ(enemy->_state, AnimStates::GRABBED);
  EXPECT_EQ(enemy->_direction, -player->_direction);  // it faces its grabber
  for (int i = 0; i < 5; ++i) player->GrabCombo();    // presses while the first blow plays
  ASSERT_TRUE(RunUntilBlows(1));
  // The flag stays set while a blow and its reaction play; a press counts only after it clears.
  ASSERT_TRUE(arena.RunUntil([&] { return !player->_waitingGrabReaction; }, 60));
  // Six presses so far, yet the combo has advanced by one and one blow has landed, so the five
  // extra presses were dropped rather than queued.
  EXPECT_EQ(player->_currentGrab->_comboInd, 1);
  EXPECT_EQ(Count(GrabWhats(), "blow"), 1);
  EXPECT_NEAR(enemy->_currentHealth, 100.0f - player->_grabDamage, 1e-4f);
  // Between blows the escape timer runs, which is the limit on how long the grabber may wait for
  // the next press.
  EXPECT_TRUE(player->IsInvoking(CharacterControl::kEscape));
  // The held fighter is kept at the set's distance in front of the grabber.
  EXPECT_NEAR(enemy->_myTransform->position().z - player->_myTransform->position().z,
              player->_currentGrab->_grapPosition, 0.05f);

  const int blows = static_cast<int>(player->_currentGrab->_grabbCombos.size());
  // Starts at 2 because the first blow has already landed. With a set of three blows the loop
  // presses twice, each time after the previous reaction is over.
  for (int b = 2; b <= blows; ++b) {
    ASSERT_TRUE(arena.RunUntil([&] { return !player->_waitingGrabReaction; }, 60));
    player->GrabCombo();
    ASSERT_TRUE(RunUntilBlows(b)) << "blow " << b;
  }
  // No further press is needed: after the last blow the hold ends by itself in a throw.
  ASSERT_TRUE(arena.RunUntil([&] { return !player->_grabbed; }, 90));
  EXPECT_EQ(GrabWhats().back(), "throw");
  EXPECT_EQ(Count(GrabWhats(), "escape"), 0);
  EXPECT_NE(enemy->_state, AnimStates::GRABBED);
  EXPECT_TRUE(player->GetComponent<game::PlayerControl>()->_inactive);  // a moment of safety after the hold
  ASSERT_TRUE(
      arena.RunUntil([&] { return player->_state == AnimStates::IDLE && enemy->_state == AnimStates::IDLE; }, 120));
  EXPECT_FALSE(enemy->_iamGrabbed);
}

TEST_F(GrabsTest, WaitingPastTheReleaseTimeLetsTheHeldFighterEscape) {
  player->GrabCombo();
  // The escape time counts from the end of the blow's reaction, not from the grab, so the wait has
  // to begin here.
  ASSERT_TRUE(arena.RunUntil([&] { return Count(GrabWhats(), "blow") == 1 && !player->_waitingGrabReaction; }, 90));
  // The two waits bracket the release time: with 1 s, the hold is checked at 0.95 s and again at
  // 1.05 s.
  arena.Seconds(player->_currentGrab->_releaseTime - 0.05f);
  EXPECT_TRUE(player->_grabbed);
  arena.Seconds(0.1f);
  EXPECT_FALSE(player->_grabbed);
  EXPECT_EQ(GrabWhats().back(), "escape");
  EXPECT_EQ(enemy->_state, AnimStates::HIT);
  EXPECT_GE(arena.SoundsNamed("Whoosh"), 1);
}

// One state of the target and the outcome expected right after the press; "holds" is the value the
// grabber's _grabbed should have.
struct TargetCase {
  const char* name;
  AnimStates targetState;
  const char* what;  // the grab event that follows
  bool holds;
};

class GrabTargets : public GrabsTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(GrabTargets, TheTargetsStateDecidesTheGrab) {
  const TargetCase& c = GetParam();
  // The idle case needs no preparation. The check below catches a case whose set-up did not reach
  // the state it is meant to test.
  if (c.targetState == AnimStates::DEFENCE) enemy->Defence(true);
  if (c.targetState == AnimStates::ATTACK) enemy->PunchCombo();
  ASSERT_EQ(enemy->_state, c.targetState);
  player->GrabCombo();
  EXPECT_EQ(player->_grabbed, c.holds);
  EXPECT_EQ(GrabWhats().back(), c.what);
  // A blocked grab holds nobody, yet it schedules the same escape call as a hold, which then
  // separates the two fighters.
  if (c.targetState == AnimStates::DEFENCE) {
    EXPECT_TRUE(player->IsInvoking(CharacterControl::kEscape));
    // Checks at 0.2 s and 0.3 s bracket the release at 0.25 s.
    arena.Seconds(0.2f);
    EXPECT_EQ(enemy->_state, AnimStates::DEFENCE);
    arena.Seconds(0.1f);  // released 0.25 s after the block
    EXPECT_EQ(GrabWhats().back(), "escape");
    EXPECT_EQ(enemy->_state, AnimStates::HIT);
  }
}

// The function at the end names each test after its case, so a failure reads "IdleIsHeld" rather
// than an index.
INSTANTIATE_TEST_SUITE_P(States, GrabTargets,
                         ::testing::Values(TargetCase{"IdleIsHeld", AnimStates::IDLE, "start", true},
                                           TargetCase{"AttackingFails", AnimStates::ATTACK, "empty", false},
                                           TargetCase{"DefendingIsBlocked", AnimStates::DEFENCE, "blocked", false}),
                         [](const ::testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

// Writes the count of earlier grabs directly instead of performing them. Counts of 0 and 1 let the
// grab succeed; 2 and 3 must make the enemy avoid it, even though the fixture turned chance
// avoidance off.
TEST_F(GrabsTest, ThePlayersThirdGrabInARowIsAlwaysAvoided) {
  for (int previous = 0; previous <= 3; ++previous) {
    SCOPED_TRACE(previous);
    player->_standingGrabCount = previous;
    player->GrabCombo();
    const bool avoided = !player->_grabbed;
    EXPECT_EQ(avoided, previous >= 2);
    // Avoiding may take the form of a block or of an attack, and both are accepted.
    if (avoided) {
      EXPECT_TRUE(enemy->_state == AnimStates::DEFENCE || enemy->_state == AnimStates::ATTACK);
    }
    // Back to a fresh start for the next attempt.
    if (player->_grabbed) player->Escape();
    // Also waits for a pending escape call to be gone, so that a timer from this attempt cannot
    // fire into the next one.
    ASSERT_TRUE(arena.RunUntil(
        [&] {
          return player->_state == AnimStates::IDLE && enemy->_state == AnimStates::IDLE &&
                 !player->IsInvoking(CharacterControl::kEscape);
        },
        240));
    // Grabs and reactions can move the fighters, so both return to their starting places one unit
    // apart.
    enemy->_myTransform->SetPosition(Vec3(0.0f, 0.0f, 1.0f));
    player->_myTransform->SetPosition(Vec3(0.0f, 0.0f, 0.0f));
    // The end of a hold leaves the player inactive for a while, which must not carry over into the
    // next attempt.
    player->GetComponent<game::PlayerControl>()->_inactive = false;
    arena.Frames(2);
  }
}

TEST_F(GrabsTest, ALyingFighterIsSeizedFromTheGroundAndLiesOnAfterTheCombo) {
  enemy->_attackDirection = 1;
  game::AttackO blow;
  blow.Attack._animation.path = "Fighter/Uppercut";
  blow._knockDown = true;
  enemy->MakeReaction(blow, 1.0f, nullptr, true, false);
  // KNOCKDOWN is the lying state, reached only after the flight through KNOCKINGDOWN.
  ASSERT_TRUE(arena.RunUntil([&] { return enemy->_state == AnimStates::KNOCKDOWN; }, 240));
  const Vec3 lying = enemy->_myTransform->position();
  // The flight's length is not fixed here, so the player is placed one unit short of wherever the
  // enemy came to rest.
  player->_myTransform->SetPosition(Vec3(lying.x, 0.0f, lying.z - 1.0f));
  arena.Frames(2);
  player->GrabCombo();
  ASSERT_TRUE(player->_grabbed);
  EXPECT_TRUE(player->_groundGrab);
  // The stand-up timer started by lying down must be cancelled, or the enemy would get up in the
  // middle of the hold.
  EXPECT_FALSE(enemy->IsInvoking(CharacterControl::kStandUp));
  const int blows = static_cast<int>(player->_currentGrab->_grabbCombos.size());
  // Starts at 1 because the first blow has not been awaited yet. The grab itself launches that
  // blow, so a press is sent only from the second one on.
  for (int b = 1; b <= blows; ++b) {
    ASSERT_TRUE(arena.RunUntil([&] { return !player->_waitingGrabReaction; }, 60));
    if (b > 1) player->GrabCombo();
    ASSERT_TRUE(RunUntilBlows(b)) << "blow " << b;
  }
  ASSERT_TRUE(arena.RunUntil([&] { return !player->_grabbed; }, 90));
  EXPECT_EQ(enemy->_state, AnimStates::KNOCKDOWN);
  // Release starts the stand-up time anew: the enemy still lies 0.1 s before it is over and is
  // getting up 0.1 s after.
  arena.Seconds(enemy->_standUpTime - 0.1f);
  EXPECT_EQ(enemy->_state, AnimStates::KNOCKDOWN);
  arena.Seconds(0.2f);
  EXPECT_EQ(enemy->_state, AnimStates::STANDINGUP);
}

TEST_F(GrabsTest, AFighterGettingUpCannotBeSeized) {
  // The distance is the one at which the other tests succeed, so only the state can cause the
  // refusal.
  enemy->SetState(AnimStates::STANDINGUP);
  player->GrabCombo();
  EXPECT_FALSE(player->_grabbed);
}

// ---- lifts ----

TEST_F(GrabsTest, AnObjectIsLiftedOnlyWithNoFighterInReachThenThrownAtAnEnemy) {
  // At 2.2 the enemy is out of grabbing reach but still in line with the throw; the crate at 0.8
  // is within reach.
  enemy->_myTransform->SetPosition(Vec3(0.0f, 0.0f, 2.2f));
  BreakableObj* crate = Object("Breakables/WoodenCrate", Vec3(0.0f, 0.0f, 0.8f));
  arena.Frames(5);
  player->GrabCombo();
  EXPECT_EQ(player->_state, AnimStates::LIFT);
  EXPECT_TRUE(crate->_lifted);
  EXPECT_EQ(Trace::Events("lift").back()["what"], "lift");
  ASSERT_TRUE(arena.RunUntil([&] { return player->_state == AnimStates::IDLE; }, 120))
      << "the lift ends in the carrying idle";
  // Carrying has no state of its own: the fighter is in IDLE with _lifting set, and attacks are
  // unlocked so that the next punch can become a throw.
  EXPECT_TRUE(player->_lifting);
  EXPECT_FALSE(player->_attackLock);
  EXPECT_EQ(crate->transform()->parent(), player->RightHandWeaponHolder);
  // A throw damage of 20 would become 30, fixed when the throw starts.
  player->_weaponDamageMuliplyer = 1.5f;
  player->PunchCombo();  // throws instead of punching
  EXPECT_FLOAT_EQ(crate->_currentDamage, crate->_throwDamage * 1.5f);
  // The crate leaves the hand some frames after the press, and only then is _lifting cleared.
  ASSERT_TRUE(arena.RunUntil([&] { return !player->_lifting; }, 60));
  EXPECT_EQ(Trace::Events("lift").back()["what"], "throw");
  // A broken object is switched off rather than destroyed at once, so its fields can still be read
  // below.
  ASSERT_TRUE(arena.RunUntil([&] { return !crate->gameObject()->activeSelf(); }, 180));
  EXPECT_EQ(Trace::Events("break").back()["object"], "WoodenCrate");
  ASSERT_FALSE(Trace::Events("reaction").empty()) << "the crate struck the enemy on its way";
  const nlohmann::json reaction = Trace::Events("reaction").back();
  EXPECT_EQ(reaction["obj"], Trace::NameOf(enemy->gameObject()));
  EXPECT_FLOAT_EQ(reaction["damage"].get<float>(), crate->_currentDamage);
  EXPECT_FLOAT_EQ(enemy->_currentHealth, 100.0f - crate->_currentDamage);
}

TEST_F(GrabsTest, AFighterInReachIsSeizedBeforeAnObject) {
  // Placed 0.8 across and 0.6 ahead, the box is 1.0 from the origin, as far as the enemy at z = 1.
  // Distance alone therefore does not explain why the fighter is chosen.
  Object("Breakables/CardboardBox", Vec3(0.8f, 0.0f, 0.6f));
  arena.Frames(3);
  player->GrabCombo();
  EXPECT_TRUE(player->_grabbed);
  EXPECT_FALSE(player->_lifting);
}

TEST_F(GrabsTest, JumpDuringTheLiftThrowsAtOnce) {
  // Six units away, the enemy cannot be seized, so the grab falls through to the box.
  enemy->_myTransform->SetPosition(Vec3(0.0f, 0.0f, 6.0f));
  BreakableObj* box = Object("Breakables/CardboardBox", Vec3(0.0f, 0.0f, 0.75f));
  arena.Frames(3);
  player->GrabCombo();
  ASSERT_EQ(player->_state, AnimStates::LIFT);
  arena.Frames(25);  // in the hand, lift not complete
  player->Jump();
  // The jump press turns into a throw, so the state is ATTACK and not JUMP.
  EXPECT_EQ(player->_state, AnimStates::ATTACK);
  ASSERT_TRUE(arena.RunUntil([&] { return !player->_lifting; }, 60));
  ASSERT_TRUE(arena.RunUntil([&] { return !box->gameObject()->activeSelf(); }, 240));
}

struct DropCase {
  const char* name;
  bool seized;  // else hit
};

class CarriedObjectDrops : public GrabsTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(CarriedObjectDrops, WhenItsCarrierIsHitOrSeizedAndBreaksOnLandingWithNoDirection) {
  // The enemy carries; the player hits or seizes it.
  player->_myTransform->SetPosition(Vec3(0.0f, 0.0f, -5.0f));
  // The enemy at z = 1 faces -z, so the crate lies 0.8 in front of it, while the player at z = -5
  // is too far off to be seized instead.
  BreakableObj* crate = Object("Breakables/WoodenCrate", Vec3(0.0f, 0.0f, 0.2f));
  arena.Frames(3);
  enemy->GrabCombo();
  ASSERT_EQ(enemy->_state, AnimStates::LIFT);
  ASSERT_TRUE(arena.RunUntil([&] { return enemy->_state == AnimStates::IDLE; }, 120));
  // Brings the two fighters back to one unit apart, which the seizing case needs.
  player->_myTransform->SetPosition(Vec3(0.0f, 0.0f, 0.0f));
  enemy->_myTransform->SetPosition(Vec3(0.0f, 0.0f, 1.0f));
  arena.Frames(2);
  if (GetParam().seized) {
    player->GrabCombo();
    EXPECT_LT(enemy->_myTransform->position().y, 0.1f);
    EXPECT_TRUE(player->_grabbed);
  } else {
    // The blow is applied directly instead of through the player's punch, so the case does not
    // depend on the timing or reach of an attack clip.
    enemy->_attackDirection = 1;
    game::AttackO blow;
    blow.Attack._animation.path = "Fighter/Jab";
    enemy->MakeReaction(blow, 1.0f, nullptr, true, false);
  }
  EXPECT_FALSE(enemy->_lifting);
  EXPECT_EQ(Trace::Events("lift").back()["what"], "drop");
  ASSERT_TRUE(arena.RunUntil([&] { return !crate->gameObject()->activeSelf(); }, 240));
  // A drop is not a throw, so the direction stays 0, and the crate must still break when it lands.
  EXPECT_EQ(crate->_throwDirection, 0);
}

INSTANTIATE_TEST_SUITE_P(Carrier, CarriedObjectDrops,
                         ::testing::Values(DropCase{"Hit", false}, DropCase{"Seized", true}),
                         [](const ::testing::TestParamInfo<DropCase>& info) { return info.param.name; });

// ---- the end of a hold ----

struct HoldEndCase {
  const char* name;
  bool heldDiesOnTheFirstBlow;  // else it breaks out after the release time
  const char* what;             // the grab event that ends the hold
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. Without it a failure would print the parameter as raw bytes.
void PrintTo(const HoldEndCase& c, std::ostream* os) { *os << c.name; }

class HoldEnds : public GrabsTest, public ::testing::WithParamInterface<HoldEndCase> {};

// The grabber's own clip still plays after a hold ends early. Left in GRAB meanwhile, it
// could not be hit, its next punch would count as a finisher, and a grab pressed then
// would chain a new hold onto a GRAB that never ended.
TEST_P(HoldEnds, TheGrabberLeavesGrabAtOnceAndComesBackToIdle) {
  const HoldEndCase& c = GetParam();
  // Half a blow's damage: if a blow does 10, the enemy has 5 left and the first one kills it.
  if (c.heldDiesOnTheFirstBlow) enemy->_currentHealth = player->_grabDamage * 0.5f;
  player->GrabCombo();
  ASSERT_TRUE(player->_grabbed);
  // The limit is long enough for both endings, the death on the first blow and the slower escape
  // after the release time.
  ASSERT_TRUE(arena.RunUntil([&] { return !player->_grabbed; }, 240));
  // When the held fighter dies, the blow stays the last event: neither a throw nor an escape
  // follows it.
  EXPECT_EQ(GrabWhats().back(), c.what);
  EXPECT_NE(player->_state, AnimStates::GRAB);
  EXPECT_NE(enemy->_state, AnimStates::GRABBED);
  ASSERT_TRUE(arena.RunUntil([&] { return player->_state == AnimStates::IDLE; }, 120));
}

INSTANTIATE_TEST_SUITE_P(Endings, HoldEnds,
                         ::testing::Values(HoldEndCase{"HeldDiesOnABlow", true, "blow"},
                                           HoldEndCase{"HeldEscapesAfterTheReleaseTime", false, "escape"}),
                         [](const ::testing::TestParamInfo<HoldEndCase>& info) { return info.param.name; });
