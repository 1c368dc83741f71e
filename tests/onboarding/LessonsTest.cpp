// The onboarding lessons of level 25, driven through the keys and taps a player uses.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "arena/Weapons.h"
#include "fighter/CharacterControl.h"
#include "match/GamePlayManager.h"
#include "meta/GlobalVariables.h"
#include "meta/TraceEvents.h"
#include "onboarding/Onbording.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/ScriptedTaps.h"
#include "platform/ui/Text.h"
#include "player/PlayerControl.h"
#include "scenes/GameSetup.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"

namespace {

using game::Onbording;
using platform::KeyCode;
namespace lesson = game::trace::lesson;

constexpr const char* kMenuStandIn = "MenuStandIn";

// A failure message prints the move as its number in this order, from 0 for Defend to 4 for Grab.
enum class Move { Defend, Punch, Kick, Jump, Grab };

// A test calls Play first; until then lessons is null and the helpers that read it cannot be used.
// Taps are queued and pressed inside the next frame, while keys are set directly between frames.
class Lessons : public ::testing::Test {
 protected:
  Lessons() {
    // The trace has to be open before a level loads, because Traced and Analytics read the events
    // back from it.
    platform::Trace::OpenMemory();
    // Taps land inside a frame, as the window's and the scripts' do: a button that loads a
    // scene then loads it at the frame's end, not under the button's feet.
    world.engine().beforeFrame.push_back([this] {
      if (pendingTap_.empty()) return;
      platform::ScriptStep step;
      step.line = 1;
      step.tapName = pendingTap_;
      // The hook runs before every frame, so the name is cleared to make one Tap call press only
      // once.
      pendingTap_.clear();
      platform::ScriptedTaps::Tap(step, "test");
    });
  }
  ~Lessons() override {
    platform::Trace::Close();
    // The level is a global that outlives this world; left at 25 it would carry over into the next
    // test.
    game::GlobalVariables::_level = 0;
  }

  // The designer's greeting takes seconds to type; most cases greet shortly.
  void Play(int level, bool fullGreeting = false) {
    game::SetUpGame(world.engine());
    // The main menu is another part of the game; a stand-in shows that it was reached.
    world.engine().scenes().Register("Menu", [](platform::Scene& s) { s.CreateGameObject(kMenuStandIn); });
    game::GlobalVariables::_level = level;
    world.engine().scenes().LoadScene("Level");
    lessons = platform::Objects::FindObjectOfType<Onbording>();
    ASSERT_NE(lessons, nullptr);
    // Three characters at 0.05 s each are typed in about 0.15 s, well inside the 0.5 s that most
    // cases wait. The text is swapped before the first frames run.
    if (!fullGreeting) lessons->greeting = "Hi!";
    world.Frames(2);
  }
  game::PlayerControl& player() { return *lessons->playerControl; }
  float timeScale() { return platform::Time::timeScale(); }
  // A null object counts as not shown, and so does an active one under an inactive parent.
  bool Shown(platform::GameObject* o) { return o && o->activeInHierarchy(); }
  std::string Panel() { return lessons->infoText->text; }

  // A key pressed and let go, from the given device.
  void Press(KeyCode key, const std::string& source = "test") {
    // Down for one frame and up for three, so pressing the same key again is a new press and not a
    // longer hold.
    world.engine().input().SetKey(source, key, true);
    world.Frames(1);
    world.engine().input().SetKey(source, key, false);
    world.Frames(3);
  }
  // A finger on the named object, through the same hit-testing as the screen.
  void Tap(const std::string& name) {
    // Only one name can wait; the first of the two frames presses it.
    pendingTap_ = name;
    world.Frames(2);
  }
  // Makes the move often enough to pass its own lesson: a long hold for defend, two presses for
  // punch, kick and jump, four for grab.
  void Do(Move move) {
    switch (move) {
      case Move::Defend:
        world.engine().input().SetKey("test", KeyCode::V, true);
        // The hold runs five frames past kDefendFrames, so the result does not hang on the exact
        // frame at which the lesson passes.
        world.Frames(Onbording::kDefendFrames + 5);
        world.engine().input().SetKey("test", KeyCode::V, false);
        world.Frames(2);
        break;
      case Move::Punch:
        for (int i = 0; i < 2; ++i) Press(KeyCode::Z);
        break;
      case Move::Kick:
        for (int i = 0; i < 2; ++i) Press(KeyCode::X);
        break;
      case Move::Jump:
        for (int i = 0; i < 2; ++i) Press(KeyCode::Space);
        break;
      case Move::Grab:
        for (int i = 0; i < 4; ++i) Press(KeyCode::C);
        break;
    }
    world.Seconds(1.2f);  // the delayed counts catch up
  }
  // How often a lesson step was traced.
  int Traced(const std::string& name, const std::string& what) {
    int n = 0;
    // The comparison adds 1 for an event where both the name and the step match, and 0 otherwise.
    for (const auto& e : platform::Trace::Events(game::trace::kLesson)) n += e["name"] == name && e["what"] == what;
    return n;
  }
  std::vector<std::string> Analytics() {
    std::vector<std::string> names;
    for (const auto& e : platform::Trace::Events(game::trace::kAnalytics)) names.push_back(e["name"]);
    return names;
  }
  // True for one sending or for several; a test that cares about repeats has to look at Analytics
  // itself.
  bool Sent(const std::string& name) {
    const auto names = Analytics();
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  // From the greeting on, every lesson done with its own move up to the one named, whose
  // panel is then closed: that lesson runs.
  void ReachRunning(const std::string& name) {
    // This wait fits only the short greeting, so Play must not have been asked for the full one.
    world.Seconds(0.5f);  // the greeting types itself
    Tap("StartButton");
    Tap("CloseButton");
    // Each return comes just after the named lesson's panel was closed, so the game runs again and
    // none of that lesson's moves have been made. For kWeapon there is no return: the path runs to
    // the end.
    if (name == lesson::kDefend) return;
    Do(Move::Defend);
    Tap("CloseButtonPunch");
    if (name == lesson::kPunch) return;
    Do(Move::Punch);
    Tap("CloseButtonKick");
    if (name == lesson::kKick) return;
    Do(Move::Kick);
    Tap("CloseButtonJump");
    if (name == lesson::kJump) return;
    Do(Move::Jump);
    Tap("CloseButtonGrab");
    if (name == lesson::kGrab) return;
    Do(Move::Grab);
    Tap("WeaponButton");
  }

  testsupport::TestWorld world;
  // Points into the loaded scene and is not owned here. After a reload it still names the old
  // level's object, so look the new one up.
  Onbording* lessons = nullptr;

 private:
  std::string pendingTap_;
};

// ---- other levels ----

struct OtherLevel {
  const char* name;
  int level;
};
// Lessons is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class LessonsElsewhere : public Lessons, public ::testing::WithParamInterface<OtherLevel> {};

TEST_P(LessonsElsewhere, HideTheirInterfaceAndRunNoCheck) {
  Play(GetParam().level);
  EXPECT_FALSE(lessons->isOnBording);
  EXPECT_FALSE(Shown(lessons->onBordingFolder));
  // Counts that would open lessons and hide controls in level 25.
  game::PlayerControl* p = platform::Objects::FindWithTag("Player")->GetComponent<game::PlayerControl>();
  // The player is looked up by tag here, not through the lessons object as player() does.
  p->defendNum = 30;
  p->punchesNum = 2;
  p->punchCountDelay = 2;
  p->grabsCountDelay = 4;
  // Gives a check that should not run several frames in which to show itself.
  world.Frames(5);
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_NE(platform::Objects::Find("Punch"), nullptr) << "the punch control stays";
  EXPECT_NE(platform::Objects::Find("HUD"), nullptr);
  EXPECT_TRUE(platform::Trace::Events(game::trace::kLesson).empty());
}

// 24 lies right beside the lessons' level 25, so a test for "25 or near it" would be caught.
INSTANTIATE_TEST_SUITE_P(Levels, LessonsElsewhere,
                         ::testing::Values(OtherLevel{"LevelOne", 1}, OtherLevel{"LevelTwentyFour", 24}),
                         testsupport::ByName{});

// ---- level 25 ----

TEST_F(Lessons, GreetingTypesAtItsPaceThenOffersTheStart) {
  Play(25, true);
  EXPECT_FALSE(Shown(lessons->HUD));
  EXPECT_FALSE(Shown(lessons->startButton));
  // Half a second at 0.05 s a character is about 10 characters; the bounds of 8 and 11 leave room
  // for frame rounding and the frames Play already ran.
  world.Seconds(0.5f);
  const size_t typed = Panel().size();
  EXPECT_GE(typed, 8u);
  EXPECT_LE(typed, 11u) << "one character each 0.05 s";
  EXPECT_EQ(lessons->continueText->text, "") << "nothing to press yet";
  // With the first half second this makes 9.5 s, enough for about 190 characters. A longer
  // greeting needs a longer wait.
  world.Seconds(9.0f);
  EXPECT_EQ(Panel(), lessons->greeting);
  EXPECT_TRUE(Shown(lessons->startButton));
  EXPECT_EQ(lessons->continueText->text, "Press Enter to go on");
  EXPECT_EQ(Traced(lesson::kGreeting, lesson::kStart), 1);
}

// The weapon lesson has no move of its own: it is passed with punches, so Punch appears twice in
// the table.
struct LessonCase {
  const char* name;  // the lesson
  Move taught;
};
class EachLesson : public Lessons, public ::testing::WithParamInterface<LessonCase> {};

// Every other move, tried while a lesson runs, leaves the lesson where it is; its own move passes it.
TEST_P(EachLesson, PassesOnlyOnTheTaughtMove) {
  const LessonCase& c = GetParam();
  Play(25);
  ReachRunning(c.name);
  ASSERT_EQ(timeScale(), 1.0f) << "the lesson's panel was closed";
  for (Move wrong : {Move::Defend, Move::Punch, Move::Kick, Move::Jump, Move::Grab}) {
    // The taught move is left out because it would pass the lesson and bring up the next panel.
    if (wrong == c.taught || (std::string(c.name) == lesson::kWeapon && wrong == Move::Punch)) continue;
    Do(wrong);
    // Checked after each move, so the number in the message names the culprit. The wrong moves
    // also pile up in one run, and the taught move must still pass the lesson after them.
    EXPECT_EQ(Traced(c.name, lesson::kDone), 0) << "after move " << static_cast<int>(wrong);
    EXPECT_EQ(timeScale(), 1.0f) << "no panel came up";
  }
  Do(c.taught);
  EXPECT_EQ(Traced(c.name, lesson::kDone), 1);
  EXPECT_EQ(timeScale(), 0.0f) << "the next panel holds the game";
  EXPECT_TRUE(Shown(lessons->EduPanel));
}

INSTANTIATE_TEST_SUITE_P(Lessons, EachLesson,
                         ::testing::Values(LessonCase{lesson::kDefend, Move::Defend},
                                           LessonCase{lesson::kPunch, Move::Punch},
                                           LessonCase{lesson::kKick, Move::Kick}, LessonCase{lesson::kJump, Move::Jump},
                                           LessonCase{lesson::kGrab, Move::Grab},
                                           LessonCase{lesson::kWeapon, Move::Punch}),
                         testsupport::ByName{});

TEST_F(Lessons, APanelHoldsTheGameAndTheSkipWaitsForIt) {
  Play(25);
  world.Seconds(0.5f);
  Tap("StartButton");
  ASSERT_TRUE(Shown(lessons->closeButton));
  EXPECT_EQ(timeScale(), 0.0f);
  // The tap is taken while the time scale is 0, but its delay runs on scaled time and so stands
  // still.
  Tap("SkipButton");
  world.Seconds(3.0f);
  EXPECT_EQ(world.scene().name(), "Level") << "the skip's second does not pass while the game is held";
  EXPECT_FALSE(Sent("onboarding_skip"));
  Press(KeyCode::Return);  // closes the panel
  EXPECT_EQ(timeScale(), 1.0f);
  // The skip's second starts only now: at 0.8 s the level must still be there, and 0.4 s later, at
  // 1.2 s, the menu must have replaced it.
  world.Seconds(0.8f);
  EXPECT_EQ(world.scene().name(), "Level");
  world.Seconds(0.4f);
  EXPECT_NE(platform::Objects::Find(kMenuStandIn), nullptr);
  EXPECT_TRUE(Sent("onboarding_skip"));
}

TEST_F(Lessons, KeysThatCloseAPanelAreNotCountedAsMoves) {
  Play(25);
  world.Seconds(0.5f);
  // Space and Z are chosen because they are also the jump and punch keys; a leak into the fight
  // would show up in the counts below.
  Press(KeyCode::Space);  // the start
  Press(KeyCode::Z);      // closes the defend panel
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_EQ(player().jumpNum, 0);
  EXPECT_EQ(player().punchesNum, 0);
  EXPECT_EQ(Traced(lesson::kGreeting, lesson::kDone), 1);
}

TEST_F(Lessons, TwoQuickPunchesHideTheControlAtOnceAndOpenTheKickWhenTheDelayedCountIsTwo) {
  Play(25);
  ReachRunning(lesson::kPunch);
  ASSERT_TRUE(Shown(lessons->Punch));
  Press(KeyCode::Z);
  EXPECT_TRUE(Shown(lessons->Punch));
  Press(KeyCode::Z);
  EXPECT_FALSE(Shown(lessons->Punch)) << "hidden at the second punch";
  // Two presses take only eight frames, so the delayed count still trails the one that hides the
  // control.
  EXPECT_LT(player().punchCountDelay, 2);
  EXPECT_EQ(Traced(lesson::kKick, lesson::kStart), 0);
  while (player().punchCountDelay < 2) world.Frames(1);
  // One more frame lets the lesson check see the count that has just reached two.
  world.Frames(1);
  EXPECT_EQ(Traced(lesson::kKick, lesson::kStart), 1);
  EXPECT_TRUE(Shown(lessons->closeButtonKick));
  EXPECT_TRUE(Shown(lessons->arrowImage[2]));
}

TEST_F(Lessons, TheFirstJumpBringsTheKickBackOnce) {
  Play(25);
  ReachRunning(lesson::kJump);
  EXPECT_FALSE(Shown(lessons->Kick)) << "used enough in its own lesson";
  Press(KeyCode::Space);
  EXPECT_TRUE(Shown(lessons->Kick)) << "for a kick in the air";
  EXPECT_TRUE(lessons->kickCheck);
  // Hidden by hand, so that a second return of the control would be seen after the next jump.
  lessons->Kick->SetActive(false);
  Press(KeyCode::Space);
  EXPECT_FALSE(Shown(lessons->Kick)) << "only once";
}

TEST_F(Lessons, TheWeaponLessonCountsPunchesFromNothingAndHandsOverAWeapon) {
  Play(25);
  ReachRunning(lesson::kGrab);
  Press(KeyCode::Z);  // a punch in the grab lesson
  // Lets the delayed count of the stray punch arrive before the grabs, so the weapon lesson has
  // something to clear.
  world.Seconds(0.6f);
  Do(Move::Grab);
  ASSERT_EQ(Traced(lesson::kWeapon, lesson::kStart), 1);
  // Had the stray punch been kept, the first one in this lesson would make 1 + 1 = 2 and pass it
  // too early.
  EXPECT_EQ(player().punchCountDelay, 0);
  EXPECT_EQ(player().punchesNum, 0);
  // The level may already hold weapons, so the test compares with the number before the tap and
  // not with 1.
  const size_t before = platform::Objects::FindObjectsOfType<game::Weapons>().size();
  Tap("WeaponButton");
  EXPECT_EQ(platform::Objects::FindObjectsOfType<game::Weapons>().size(), before + 1);
  Press(KeyCode::Z);
  EXPECT_EQ(player()._characterControl->_holdedWeaopons.size(), 1u) << "the bat lands within reach";
  world.Seconds(0.6f);
  EXPECT_EQ(Traced(lesson::kWeapon, lesson::kDone), 0) << "one punch is not two";
  Press(KeyCode::Z);
  world.Seconds(0.6f);
  EXPECT_EQ(Traced(lesson::kWeapon, lesson::kDone), 1);
  EXPECT_TRUE(Shown(lessons->closeButtonOver));
}

// The game always has its main menu; the stand-in shows that it was reached.
TEST_F(Lessons, TheLastPanelLeadsToTheMenu) {
  Play(25);
  ReachRunning(lesson::kWeapon);
  Do(Move::Punch);
  Tap("CloseButtonOver");
  world.Frames(2);
  EXPECT_TRUE(Sent("onboarding_win"));
  EXPECT_EQ(Traced(lesson::kEnd, lesson::kDone), 1);
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_NE(platform::Objects::Find(kMenuStandIn), nullptr);
}

TEST_F(Lessons, ABeatenPlayerRetriesLevelTwentyFive) {
  Play(25);
  ReachRunning(lesson::kPunch);
  // The defeat is set up directly, with no fight: the health goes to zero and the manager is told.
  player()._characterControl->_currentHealth = 0.0f;
  lessons->gamePlayManager->PlayerDie();
  world.Seconds(game::GamePlayManager::kPlayerDieDelay + 0.2f);
  ASSERT_TRUE(Shown(lessons->LosePanel));
  EXPECT_EQ(platform::Objects::Find("GameOver"), nullptr) << "the match's own game over keeps out of the lessons";
  // With 3 in place, the 25 found afterwards must have been written by the retry and cannot be
  // left over from Play.
  game::GlobalVariables::_level = 3;  // whatever was set before
  Tap("LoseButton");
  world.Frames(2);
  EXPECT_EQ(game::GlobalVariables::_level, 25);
  // The old pointer is used below only for comparison; the state is read from the new object.
  Onbording* again = platform::Objects::FindObjectOfType<Onbording>();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, lessons) << "a fresh level";
  EXPECT_TRUE(again->isOnBording);
  EXPECT_FALSE(again->isPunch);
}

// The source goes to SetKey as the device's name, and the words are the part of the punch panel's
// text expected for it.
struct DeviceCase {
  const char* name;
  const char* source;
  const char* words;
};
class PromptFor : public Lessons, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(PromptFor, TheLastDeviceUsedNamesItsOwnControl) {
  Play(25);
  ReachRunning(lesson::kDefend);
  Do(Move::Defend);  // the punch panel is up
  // The same key is sent for each device, so only the source can change the words. It also leaves
  // the punch panel's text up to be read.
  Press(KeyCode::LeftArrow, GetParam().source);
  EXPECT_NE(Panel().find(GetParam().words), std::string::npos) << Panel();
  EXPECT_EQ(Panel().find("{Punch}"), std::string::npos);
}

TEST_F(Lessons, AFingerAnywhereOnThePanelSwitchesToTheTouchWords) {
  Play(25);
  world.Seconds(0.5f);
  // Sent as "keyboard" so that the panel starts with the key's words and the switch to touch can
  // be seen.
  Press(KeyCode::Return, "keyboard");  // the start: the defend panel comes up
  EXPECT_NE(Panel().find("Hold V"), std::string::npos) << Panel();
  Tap("EduDim");
  EXPECT_NE(Panel().find("Hold DEFEND"), std::string::npos) << Panel();
  EXPECT_TRUE(Shown(lessons->closeButton)) << "the tap pressed no button";
}

INSTANTIATE_TEST_SUITE_P(Devices, PromptFor,
                         ::testing::Values(DeviceCase{"Keyboard", "keyboard", "Press Z twice"},
                                           DeviceCase{"Gamepad", "gamepad", "Press X twice"},
                                           DeviceCase{"Touch", "touch", "Tap PUNCH twice"}),
                         testsupport::ByName{});

}  // namespace
