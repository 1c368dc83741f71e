// The player's input step, driven through the input layer against a real fighter in the
// sandbox arena: which command each input gives, back attacks, the dead zone, counters and
// the power-up key.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fighter/CharacterControl.h"
#include "meta/TraceEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/Objects.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "player/PlayerControl.h"
#include "scenes/GameSetup.h"
#include "scenes/SandboxScene.h"
#include "support/TestWorld.h"

using game::AnimStates;
using game::CharacterControl;
using game::PlayerControl;
using platform::Input;
using platform::KeyCode;
using platform::Trace;

namespace {

// Each test gets its own world with the sandbox scene and no enemies. The pointers pc and cc refer
// to objects that belong to the scene, so they are valid only while it stays loaded. All input
// goes in under the source name "test", which Settle clears in one call.
class PlayerInput : public ::testing::Test {
 protected:
  void SetUp() override {
    game::SetUpGame(world.engine());
    game::SandboxScene::Options options;
    options.enemies = 0;
    // The options are captured by value, because the scene engine keeps the builder after SetUp
    // has returned.
    world.engine().scenes().Register(game::SandboxScene::kName,
                                     [options](platform::Scene& s) { game::SandboxScene::Build(s, options); });
    // Opened before the scene loads, so the trace covers the fighter from its first frame.
    Trace::OpenMemory();
    world.engine().scenes().LoadScene(game::SandboxScene::kName);
    pc = platform::Objects::FindObjectOfType<PlayerControl>();
    // A fatal failure in SetUp keeps the test body from running, so the tests use pc and cc
    // without checking them.
    ASSERT_NE(pc, nullptr);
    cc = pc->_characterControl;
    ASSERT_NE(cc, nullptr);
    Settle();
  }
  void TearDown() override { Trace::Close(); }

  // Lets the fighter finish what it does (land, end its attack) and stand idle, input released.
  void Settle() {
    world.engine().input().ClearSource("test");
    // A command need not show in the state at once: the jump test runs extra frames before it
    // reads JUMP. This wait keeps the loop below from taking an early IDLE for the end of the
    // action.
    world.Seconds(0.25f);
    // The limit of 300 frames turns a fighter that never gets idle into a failed assertion instead
    // of an endless loop. That assertion leaves Settle only, and the calling test goes on.
    for (int i = 0; i < 300 && cc->_state != AnimStates::IDLE; ++i) Frame();
    ASSERT_EQ(cc->_state, AnimStates::IDLE);
  }
  // Only records the key state; the game reacts to it in the next frame that runs.
  void Hold(KeyCode k) { world.engine().input().SetKey("test", k, true); }
  void Let(KeyCode k) { world.engine().input().SetKey("test", k, false); }
  void Axis(float leftRight, float upDown = 0.0f) {
    world.engine().input().SetAxis("test", Input::kHorizontal, leftRight);
    world.engine().input().SetAxis("test", Input::kVertical, upDown);
  }
  void Frame() { world.Frames(1); }
  // One frame in which the keys go down together.
  void Press(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) Hold(k);
    Frame();
    // The release comes after the frame, so the game first sees it in whatever frame the test runs
    // next.
    for (KeyCode k : keys) Let(k);
  }
  // Lists the set names of the attacks traced for the object named "Player". The trace is not
  // emptied between the cases of a test, so callers look at the last entry or compare sizes.
  std::vector<std::string> AttackSets() const {
    std::vector<std::string> sets;
    for (const nlohmann::json& e : Trace::Events(game::trace::kAttack)) {
      if (e.value("obj", "") == "Player") sets.push_back(e.value("set", ""));
    }
    return sets;
  }
  // Follows the fighter's current punch index, so it has to be read after the press it is compared
  // with. An index outside the list throws.
  std::string PunchSet() const { return cc->_punches.at(static_cast<size_t>(cc->_punchInd))->_assetName; }
  std::string KickSet() const { return cc->_kicks.at(static_cast<size_t>(cc->_kickInd))->_assetName; }
  std::string BackPunchSet() const { return cc->_punchBacks->_assetName; }
  std::string BackKickSet() const { return cc->_kickBacks->_assetName; }
  // Sums the counters that rise at once, not the delayed ones, so a second action taken in the
  // same frame shows as a rise of two.
  int Counted() const { return pc->punchesNum + pc->kicksNum + pc->grabsNum + pc->jumpNum + pc->defendNum; }

  testsupport::TestWorld world;
  PlayerControl* pc = nullptr;
  CharacterControl* cc = nullptr;
};

}  // namespace

TEST_F(PlayerInput, HoldingDefenceWinsOverAPunchInTheSameFrame) {
  Hold(KeyCode::V);
  Press({KeyCode::Z});
  EXPECT_EQ(cc->_state, AnimStates::DEFENCE);
  EXPECT_TRUE(AttackSets().empty());
  EXPECT_EQ(pc->punchesNum, 0);
  EXPECT_EQ(pc->defendNum, 1);
  // Holding counts frames.
  for (int i = 0; i < 4; ++i) Frame();
  // One frame from the press above and four here make 5.
  EXPECT_EQ(pc->defendNum, 5);
}

TEST_F(PlayerInput, ReleasingDefenceWinsOverAPunchInTheSameFrame) {
  Hold(KeyCode::V);
  Frame();
  ASSERT_EQ(cc->_state, AnimStates::DEFENCE);
  Let(KeyCode::V);
  // The release of V and the press of Z reach the game in this same frame.
  Press({KeyCode::Z});
  EXPECT_FALSE(cc->_animator->GetBool("Defence"));
  EXPECT_TRUE(AttackSets().empty());
  EXPECT_EQ(pc->punchesNum, 0);
  // The held frame counted one and the frame of the release counts another.
  EXPECT_EQ(pc->defendNum, 2);
}

TEST_F(PlayerInput, OnlyTheFirstActionOfTheListIsTakenAndCounted) {
  struct Case {
    std::vector<KeyCode> keys;
    int PlayerControl::*counter;
    bool punchSet, kickSet;  // which attack set is used, if any
  };
  const Case cases[] = {
      {{KeyCode::Z, KeyCode::X, KeyCode::C, KeyCode::Space}, &PlayerControl::punchesNum, true, false},
      {{KeyCode::X, KeyCode::C, KeyCode::Space}, &PlayerControl::kicksNum, false, true},
      {{KeyCode::C, KeyCode::Space}, &PlayerControl::grabsNum, false, false},
      {{KeyCode::Space}, &PlayerControl::jumpNum, false, false},
  };
  // Each case drops the first key of the case before it, so the next action in the order becomes
  // the one that must win. Punch comes before kick, kick before grab, and grab before jump.
  for (const Case& c : cases) {
    // Attacks of earlier cases are still in the trace, so only the growth from here tells whether
    // this case attacked.
    const size_t before = AttackSets().size();
    const int counted = Counted();
    for (KeyCode k : c.keys) Hold(k);
    Frame();
    for (KeyCode k : c.keys) Let(k);
    const std::vector<std::string> sets = AttackSets();
    const std::string first = KeyName(c.keys.front());
    EXPECT_EQ(pc->*c.counter, 1) << first;
    EXPECT_EQ(Counted(), counted + 1) << first;
    if (c.punchSet || c.kickSet) {
      ASSERT_EQ(sets.size(), before + 1) << first;
      EXPECT_EQ(sets.back(), c.punchSet ? PunchSet() : KickSet()) << first;
    } else {
      EXPECT_EQ(sets.size(), before) << first;
    }
    Settle();
    // Every case expects its counter to be exactly 1, so they start again from zero. The defence
    // counter can stay, since no case defends.
    pc->punchesNum = pc->kicksNum = pc->grabsNum = pc->jumpNum = 0;
  }
}

TEST_F(PlayerInput, JumpKeyJumps) {
  Press({KeyCode::Space});
  world.Frames(3);
  EXPECT_EQ(cc->_state, AnimStates::JUMP);
  EXPECT_EQ(pc->jumpNum, 1);
}

TEST_F(PlayerInput, ThePunchIsAimedByTheSignOfTheRawAxis) {
  struct Case {
    int facing;
    float axis;
    bool back;
  };
  const Case cases[] = {
      {1, -0.1f, true},    // inside the dead zone, still a back punch
      {1, -1.0f, true},    //
      {1, 0.1f, false},    //
      {1, 0.0f, false},    //
      {-1, 0.1f, true},    //
      {-1, -0.5f, false},  //
  };
  // A punch goes backwards when the axis and the facing have opposite signs, however small the
  // push. Facing 1 with -0.1 is a back punch, facing -1 with -0.5 is a forward one, and an axis of
  // 0 has no sign and counts as forward.
  for (const Case& c : cases) {
    cc->_direction = c.facing;
    Axis(c.axis);
    Press({KeyCode::Z});
    const std::vector<std::string> sets = AttackSets();
    ASSERT_FALSE(sets.empty());
    EXPECT_EQ(sets.back(), c.back ? BackPunchSet() : PunchSet()) << c.facing << " " << c.axis;
    EXPECT_EQ(cc->_backAttack, c.back);
    // A back punch turns the fighter after the combo started.
    if (c.back) {
      EXPECT_EQ(cc->_direction, -c.facing) << c.facing << " " << c.axis;
    }
    Axis(0.0f);
    Settle();
  }
}

TEST_F(PlayerInput, ABackPunchSkipsMovementInItsFrame) {
  // Movement zeroes an axis inside the dead zone; skipped, the raw value stays.
  Axis(-0.1f);
  Press({KeyCode::Z});
  EXPECT_TRUE(cc->_backAttack);
  EXPECT_FLOAT_EQ(pc->_axis.z, -0.1f);
  // The turn comes from the back punch itself: a push of -0.1 lies inside the dead zone, and
  // movement would not turn the fighter for it.
  EXPECT_EQ(cc->_direction, -1);
  Axis(0.0f);
  Settle();
  // A forward punch does move on: the same small push is zeroed.
  cc->_direction = 1;
  Axis(0.1f);
  Press({KeyCode::Z});
  EXPECT_FALSE(cc->_backAttack);
  EXPECT_FLOAT_EQ(pc->_axis.z, 0.0f);
}

TEST_F(PlayerInput, TheKickLooksAtTheArrowPressedThisFrameNotTheHeldOne) {
  // Left arrow held from an earlier frame, axis left: an ordinary kick.
  Hold(KeyCode::LeftArrow);
  Frame();
  Let(KeyCode::LeftArrow);
  // The frame with the arrow held may have turned the fighter to the left. Facing right again puts
  // the held arrow behind it, which is the situation the kick must ignore.
  cc->_direction = 1;
  // No frame ran between the release and this hold, so the game sees the arrow as held throughout
  // and not as newly pressed.
  Hold(KeyCode::LeftArrow);
  Press({KeyCode::X});
  ASSERT_FALSE(AttackSets().empty());
  EXPECT_EQ(AttackSets().back(), KickSet());
  EXPECT_FALSE(cc->_backAttack);
  Let(KeyCode::LeftArrow);
  Settle();

  struct Case {
    int facing;
    KeyCode arrow;
    bool back;
  };
  for (const Case& c : {Case{1, KeyCode::LeftArrow, true}, Case{-1, KeyCode::RightArrow, true},
                        Case{1, KeyCode::RightArrow, false}, Case{-1, KeyCode::LeftArrow, false}}) {
    cc->_direction = c.facing;
    // Arrow and kick go down in the same frame, which is what makes the arrow count. It gives a
    // back kick only when it points away from the facing.
    Press({c.arrow, KeyCode::X});
    ASSERT_FALSE(AttackSets().empty());
    EXPECT_EQ(AttackSets().back(), c.back ? BackKickSet() : KickSet()) << c.facing;
    if (c.back) {
      EXPECT_EQ(cc->_direction, -c.facing);
    }
    Settle();
  }
}

TEST_F(PlayerInput, TheDeadZoneTurnsAndWalksOnlyPastAFifth) {
  struct Case {
    float leftRight, upDown;
    int facing;   // after the frame, from +1
    float axisZ;  // as handed to the fighter's movement
  };
  const Case cases[] = {
      {-0.1f, 0.0f, 1, 0.0f},   {-0.19f, 0.0f, 1, 0.0f}, {0.19f, 0.0f, 1, 0.0f},
      {-0.3f, 0.0f, -1, -0.3f}, {0.5f, 0.0f, 1, 0.5f},   {0.0f, 0.1f, 1, 0.0f},
  };
  // A push of 0.19 is zeroed, while -0.3 passes through unchanged rather than being reduced by the
  // width of the dead zone. The up/down value of 0.1 arrives as it is.
  for (const Case& c : cases) {
    // Each case starts facing right, so an expected -1 can only come from the push of that case.
    cc->_direction = 1;
    Axis(c.leftRight, c.upDown);
    Frame();
    EXPECT_EQ(cc->_direction, c.facing) << c.leftRight;
    EXPECT_FLOAT_EQ(pc->_axis.z, c.axisZ) << c.leftRight;
    EXPECT_FLOAT_EQ(pc->_axis.x, c.upDown) << "the up/down axis has no dead zone";
    Axis(0.0f);
    Settle();
  }
}

TEST_F(PlayerInput, DelayedCountersCountEachPressAfterItsWait) {
  Press({KeyCode::Z});
  world.Seconds(0.25f);
  Press({KeyCode::Z});
  // Each punch has its own wait of half a second, and a second press does not restart the first.
  // With presses at about 0 and 0.25 s, the count is still 0 here at 0.45 s, is 1 at 0.55 s and is
  // 2 at 0.85 s, after the second wait ended at about 0.75 s.
  world.Seconds(0.2f);
  EXPECT_EQ(pc->punchCountDelay, 0);
  world.Seconds(0.1f);  // 0.55 s after the first press
  EXPECT_EQ(pc->punchCountDelay, 1);
  world.Seconds(0.3f);
  EXPECT_EQ(pc->punchCountDelay, 2);
  EXPECT_EQ(pc->punchesNum, 2);
  Settle();

  struct Case {
    KeyCode key;
    int PlayerControl::*counter;
    float wait;
  };
  for (const Case& c :
       {Case{KeyCode::X, &PlayerControl::kickCountDelay, 0.5f}, Case{KeyCode::C, &PlayerControl::grabsCountDelay, 1.0f},
        Case{KeyCode::Space, &PlayerControl::jumpCountDelay, 0.8f}}) {
    Press({c.key});
    // The counter is read 0.1 s before the wait ends and again 0.05 s after it. For the kick that
    // is at about 0.4 s and 0.55 s.
    world.Seconds(c.wait - 0.1f);
    EXPECT_EQ(pc->*c.counter, 0) << KeyName(c.key);
    world.Seconds(0.15f);
    EXPECT_EQ(pc->*c.counter, 1) << KeyName(c.key);
    Settle();
  }
}

TEST_F(PlayerInput, ThePowerUpKeyStartsItInAnyState) {
  Press({KeyCode::Z});
  ASSERT_EQ(cc->_state, AnimStates::ATTACK);
  // Facing left selects the mirrored animation flag checked at the end.
  cc->_direction = -1;
  Press({KeyCode::P});
  EXPECT_TRUE(pc->_poweredUp);
  EXPECT_TRUE(pc->_inactive);
  EXPECT_TRUE(cc->_animator->GetBool("PowerUpMirror"));
}

TEST_F(PlayerInput, AFullBarWaitsForIdleToStartThePowerUp) {
  Press({KeyCode::Z});
  ASSERT_EQ(cc->_state, AnimStates::ATTACK);
  pc->_powerUpCharacter = true;
  // The fighter is still attacking, so the request has to stay pending through this frame and not
  // be dropped.
  Frame();
  EXPECT_FALSE(pc->_poweredUp);
  EXPECT_TRUE(pc->_powerUpCharacter);
  for (int i = 0; i < 180 && cc->_state != AnimStates::IDLE; ++i) Frame();
  ASSERT_EQ(cc->_state, AnimStates::IDLE);
  // The loop stops as soon as the state reads IDLE; the power-up starts in the frame after that,
  // and starting it uses up the request.
  Frame();
  EXPECT_TRUE(pc->_poweredUp);
  EXPECT_FALSE(pc->_powerUpCharacter);
  EXPECT_TRUE(pc->_inactive);
  EXPECT_FALSE(cc->_animator->GetBool("PowerUpMirror"));
}

TEST_F(PlayerInput, TheFirstInputEndsTheWait) {
  struct Case {
    KeyCode key;
    bool press;  // pressed this frame, or held from before
  };
  for (const Case& c : {Case{KeyCode::UpArrow, false}, Case{KeyCode::Z, true}, Case{KeyCode::V, false}}) {
    // Removes any pending end of the window, so that only the input can clear the flag set next.
    pc->CancelInactiveInvoke();
    pc->_inactive = true;
    pc->_waitForInput = true;
    Frame();
    EXPECT_TRUE(pc->_inactive) << "no input yet";
    Press({c.key});
    EXPECT_FALSE(pc->_inactive) << KeyName(c.key);
    EXPECT_FALSE(pc->_waitForInput) << KeyName(c.key);
    Settle();
  }
}

TEST_F(PlayerInput, ADeadPlayerStaysUntouchableAndTheReviveBringsItBack) {
  pc->MakeInaktive(0.5f);
  // Death is put together by hand from health, state and animator flag, without a fight. Reset
  // must undo all three.
  cc->_currentHealth = 0.0f;
  cc->_state = AnimStates::DEATH;
  cc->SetAnimBool("Death", true);
  // Twice the requested window, so its delayed end has come due and must have left the dead player
  // inactive.
  world.Seconds(1.0f);
  EXPECT_TRUE(pc->_inactive);
  pc->Reset();
  EXPECT_EQ(cc->_state, AnimStates::IDLE);
  EXPECT_FLOAT_EQ(cc->_currentHealth, cc->_maximumHealth);
  EXPECT_FALSE(cc->_animator->GetBool("Death"));
}

TEST_F(PlayerInput, TheFighterTakesTheUpgradedStats) {
  EXPECT_FLOAT_EQ(cc->_maximumHealth, pc->_healthU);
  // Each punch deals a third of the upgraded power, so a power of 6 would give a damage of 2.
  EXPECT_FLOAT_EQ(cc->_punchDamage, pc->_punchPowerU / 3.0f);
  // The fighter holds its controller as the base type, so the cast makes both sides the same
  // pointer type.
  EXPECT_EQ(cc->_controller, static_cast<game::FighterController*>(pc));
}
