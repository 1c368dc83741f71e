// The opening dialogue panel as the level scene builds it: which lines and portrait a level
// gets, the typing, continue and skip by button and by key, the start button and the trace.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "meta/MatchInfo.h"
#include "meta/TraceEvents.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Resources.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Objects.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "scenes/GameSetup.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"
#include "tutorial/Dialogue.h"
#include "tutorial/DialogueControls.h"
#include "tutorial/DialogueManager.h"
#include "tutorial/DialogueTrigger.h"

namespace {

using game::DialogueManager;
using platform::KeyCode;

// The match the panel asks for the level number.
class LevelStandIn : public platform::Behaviour, public game::MatchInfo {
 public:
  // Written before StartDialogue, which picks its lines and portrait at once.
  int level = 1;
  int CurrentLevel() const override { return level; }
  bool PlayerPoweredUp() const override { return false; }
  bool PowerUpBarEmpty() const override { return false; }
};

// A list of lines each saying which list it came from.
std::vector<std::string> Lines(const std::string& list, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(list + " line " + std::to_string(i));
  return out;
}

// Fills each list under its own name, so the text on screen tells which list the panel chose.
// "more" has three lines, which gives the continue test a middle line to step through.
game::Dialogue EveryLevel(const std::string& name) {
  game::Dialogue d;
  d.name = name;
  d.sentencesLevelOne = Lines("one", 2);
  d.sentencesLevelTwo = Lines("two", 2);
  d.sentenceLevelThree = Lines("three", 2);
  d.sentenceLevelFour = Lines("four", 2);
  d.sentenceLevelFive = Lines("five", 2);
  d.sentenceLevelMore = Lines("more", 3);
  return d;
}

// The "what" of each dialogue event in trace order. Nothing clears the trace within a test, so a
// second dialogue adds to the first one's events.
std::vector<std::string> Whats() {
  std::vector<std::string> out;
  for (const auto& line : platform::Trace::Events(game::trace::kDialogue)) out.push_back(line["what"]);
  return out;
}

class DialoguePanel : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Trace::OpenMemory();
    // The level cases search the log for "true", so lines from earlier tests must be gone.
    platform::Log::Clear();
    game::SetUpGame(world.engine());
    // Has to be in the scene before the frame stepped at the end of SetUp.
    match = world.scene().CreateGameObject("GamePlayManager")->AddComponent<LevelStandIn>();
    fightControls = world.scene().CreateGameObject("TouchControls");
    platform::Resources& resources = world.engine().resources();
    resources.Instantiate(resources.LoadTemplate("UI/Dialogue"), world.scene());
    panel = platform::Objects::FindObjectOfType<DialogueManager>();
    ASSERT_NE(panel, nullptr);
    world.Frames(1);  // first-frame hooks: the box's animator and the match are found
  }
  void TearDown() override { platform::Trace::Close(); }

  // Holds the key for one stepped frame. No frame follows the release, so what a test reads next
  // is the state right after the frame that saw the press.
  void Press(KeyCode key) {
    world.engine().input().SetKey("test", key, true);
    world.Frames(1);
    world.engine().input().SetKey("test", key, false);
  }
  const std::string& Typed() const { return panel->dialogueText->text; }
  // The flag given to the animator, which changes at once; BoxHeight tells how far the slide has
  // come.
  bool BoxOpen() const { return panel->boxAnimator->GetBool(DialogueManager::animBoolName); }
  platform::GameObject* Object(const std::string& name) { return platform::Objects::Find(name); }
  // About 0 when slid in, below -300 when hidden.
  float BoxHeight() const { return panel->transform()->localPosition().y; }

  testsupport::TestWorld world;
  LevelStandIn* match = nullptr;
  DialogueManager* panel = nullptr;
  platform::GameObject* fightControls = nullptr;
};

struct LevelCase {
  std::string name;
  int level;
  // Index in panel->images of the one portrait that should be active.
  int portrait;
  // The prefix given to Lines for the list that should be typed.
  std::string list;
  // Whether a log line reading exactly "true" is expected, as it is for level 1 alone.
  bool logsTrue;
};

class DialogueByLevel : public DialoguePanel, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(DialogueByLevel, ShowsTheLevelsPortraitAndTypesItsLines) {
  const LevelCase& c = GetParam();
  match->level = c.level;
  panel->StartDialogue(EveryLevel("Rosa"));
  // Checks all the slots, so a portrait left on beside the right one fails too.
  for (int i = 0; i < DialogueManager::kPortraits; ++i) {
    EXPECT_EQ(panel->images[static_cast<size_t>(i)]->activeSelf(), i == c.portrait) << "portrait " << i;
  }
  EXPECT_EQ(panel->nameText->text, "Rosa");
  world.Frames(40);
  EXPECT_EQ(Typed(), c.list + " line 0");
  // Calling back() on an empty container is undefined, so the test stops here if no line is
  // waiting.
  ASSERT_FALSE(panel->sentences.empty());
  // The last line is number 1 in the two-line lists and number 2 in "more".
  EXPECT_EQ(panel->sentences.back(), c.list + " line " + std::to_string(c.list == "more" ? 2 : 1));
  const auto logs = platform::Log::Lines();
  const bool loggedTrue = std::any_of(logs.begin(), logs.end(), [](const auto& l) { return l.text == "true"; });
  EXPECT_EQ(loggedTrue, c.logsTrue);
}

// Levels 1, 2 and 5 have a list of their own and the portrait at level - 1. Levels 6, 7 and 24
// check that everything from the sixth on shares portrait 5 and the "more" list.
INSTANTIATE_TEST_SUITE_P(
    Levels, DialogueByLevel,
    ::testing::Values(LevelCase{"Level1", 1, 0, "one", true}, LevelCase{"Level2", 2, 1, "two", false},
                      LevelCase{"Level5", 5, 4, "five", false}, LevelCase{"Level6", 6, 5, "more", false},
                      LevelCase{"Level7", 7, 5, "more", false}, LevelCase{"Level24", 24, 5, "more", false}),
    testsupport::ByName());

TEST_F(DialoguePanel, ThePortraitShowsTheFaceOfTheOneSpeaking) {
  match->level = 12;
  panel->StartDialogue(EveryLevel("Tank"));
  // Level 12 uses the shared slot, whose children are faces chosen by the dialogue's name.
  platform::GameObject* slot = panel->images[5];
  int shown = 0;
  for (platform::Transform* face : slot->transform()->children()) {
    if (!face->gameObject()->activeSelf()) continue;
    ++shown;
    EXPECT_EQ(face->gameObject()->name, "Tank");
  }
  // Without the count, a slot with no face showing would pass the loop.
  EXPECT_EQ(shown, 1);
}

TEST_F(DialoguePanel, ADialogueWithoutLinesForTheLevelClosesAtOnceAndReportsEnded) {
  match->level = 3;
  // The other lists stay filled, so falling back to one of them would show up as a "line" event
  // before the "end".
  game::Dialogue d = EveryLevel("Rosa");
  d.sentenceLevelThree.clear();
  panel->StartDialogue(d);
  EXPECT_TRUE(panel->_dialogueEnded);
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_FALSE(BoxOpen());
  EXPECT_EQ(Whats(), std::vector<std::string>{"end"});
}

TEST_F(DialoguePanel, TypesOneCharacterPerFrameCountingAnAccentedLetterAsOne) {
  match->level = 1;
  game::Dialogue d;
  d.name = "Rosa";
  // In UTF-8 the é takes two bytes; typing by bytes would show half a letter after "Ol".
  d.sentencesLevelOne = {"Olé, kid"};
  panel->StartDialogue(d);
  // The first character is out before any frame is stepped.
  EXPECT_EQ(Typed(), "O");
  std::vector<std::string> seen{Typed()};
  // The line has 8 characters. One is there from the start and seven frames bring the rest, so the
  // eighth frame checks that the finished text stays as it is.
  for (int i = 0; i < 8; ++i) {
    world.Frames(1);
    seen.push_back(Typed());
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{"O", "Ol", "Olé", "Olé,", "Olé, ", "Olé, k", "Olé, ki", "Olé, kid", "Olé, kid"}));
  EXPECT_FALSE(panel->IsTyping());
}

TEST_F(DialoguePanel, ContinueWhileTypingStartsTheNextLineAtOnceAndAfterTheLastClosesTheBox) {
  match->level = 8;
  panel->StartDialogue(EveryLevel("Kingpin"));
  // Four of the line's 11 characters are out by now, so the press below lands in the middle of
  // typing.
  world.Frames(3);
  ASSERT_TRUE(panel->IsTyping());
  Press(KeyCode::Z);
  EXPECT_EQ(panel->lineIndex(), 1);
  EXPECT_EQ(Typed(), "m") << "the second line starts from its first character";
  platform::UiEvents::Click(Object("ContinueButton"));  // the same by the box's button
  // No frame is stepped after the click, so the button has to act at once.
  EXPECT_EQ(panel->lineIndex(), 2);
  EXPECT_TRUE(BoxOpen());
  Press(KeyCode::Return);
  EXPECT_TRUE(panel->_dialogueEnded);
  EXPECT_FALSE(BoxOpen());
  // One "line" for each line begun, the first included, then a single "end".
  EXPECT_EQ(Whats(), (std::vector<std::string>{"line", "line", "line", "end"}));
  const auto events = platform::Trace::Events(game::trace::kDialogue);
  EXPECT_EQ(events[2]["index"], 2);
  EXPECT_EQ(events[2]["speaker"], "Kingpin");
}

// Both rounds use the same panel, which also shows that a dialogue can be opened again after a
// skip.
TEST_F(DialoguePanel, SkipEndsTheDialogueAtOnceByButtonOrKey) {
  for (const bool byKey : {false, true}) {
    // Left true by the first round, it would let the second round's check pass by itself.
    panel->_dialogueEnded = false;
    match->level = 9;
    panel->StartDialogue(EveryLevel("Chief"));
    world.Frames(2);
    if (byKey) {
      Press(KeyCode::X);
    } else {
      world.Frames(30);  // slid in far enough to be tapped
      ASSERT_TRUE(platform::UiEvents::Click(Object("SkipButton")));
    }
    EXPECT_TRUE(panel->_dialogueEnded) << (byKey ? "key" : "button");
    EXPECT_TRUE(panel->sentences.empty());
    // The button round has waited long enough for its line to finish, so it is the key round that
    // shows a skip cutting the typing short.
    EXPECT_FALSE(panel->IsTyping());
    EXPECT_EQ(Whats().back(), "end");
  }
  // The trace covers both rounds, one "skip" from each.
  const std::vector<std::string> whats = Whats();
  EXPECT_EQ(std::count(whats.begin(), whats.end(), std::string("skip")), 2);
}

TEST_F(DialoguePanel, TheStartButtonOpensTheLevelsDialogueAndTheBoxSlidesIn) {
  match->level = 1;
  auto* trigger = world.scene().CreateGameObject("DialogueTrigger")->AddComponent<game::DialogueTrigger>();
  trigger->_dialogue = EveryLevel("Rosa");
  const float hidden = BoxHeight();
  EXPECT_LT(hidden, -300.0f) << "closed, the box waits below the screen";
  // Z also starts an offered dialogue, so it must do nothing while the offer's flag is off.
  Press(KeyCode::Z);
  EXPECT_FALSE(panel->IsOpen()) << "no start button offered yet";

  panel->startButtonAnimator->SetBool(DialogueManager::animBoolName, true);  // an enemy offers it
  world.Frames(30);
  ASSERT_TRUE(platform::UiEvents::Click(Object("StartDialogueImage")));
  EXPECT_TRUE(panel->IsOpen());
  // Opening the dialogue takes the offer back.
  EXPECT_FALSE(panel->startButtonAnimator->GetBool(DialogueManager::animBoolName));
  world.Frames(30);
  EXPECT_NEAR(BoxHeight(), 0.0f, 1.0f) << "slid in";
  EXPECT_EQ(Typed(), "one line 0");
}

// No DialogueTrigger is created here, so there is nothing to open and the start goes straight to
// ended. It is given by key, where the test above taps the button.
TEST_F(DialoguePanel, WithoutADialogueInTheLevelTheStartButtonEndsItSoTheFightCanBegin) {
  panel->startButtonAnimator->SetBool(DialogueManager::animBoolName, true);
  world.Frames(1);
  Press(KeyCode::Space);
  EXPECT_TRUE(panel->_dialogueEnded);
}

TEST_F(DialoguePanel, TheFightsControlsFadeOutWhileTheDialogueIsOfferedOrOpen) {
  match->level = 1;
  world.Frames(1);
  // SetUp created the object bare, so the group was added while the world ran.
  auto* group = fightControls->GetComponent<platform::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha, 1.0f);
  panel->startButtonAnimator->SetBool(DialogueManager::animBoolName, true);
  world.Frames(1);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(group->interactable);
  // Called directly, this leaves the offer's flag on; the controls must stay hidden through the
  // change from offered to open.
  panel->StartDialogue(EveryLevel("Rosa"));
  world.Frames(1);
  EXPECT_FALSE(group->interactable) << "still hidden while the box is open";
  Press(KeyCode::X);
  // Press has stepped the frame that reads the skip; one more lets the controls come back.
  world.Frames(1);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(group->interactable);
  EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(DialoguePanel, KeysAreNotReadWhileTheGameIsPaused) {
  match->level = 1;
  panel->StartDialogue(EveryLevel("Rosa"));
  world.engine().time().timeScale = 0.0f;
  Press(KeyCode::Z);
  Press(KeyCode::X);
  EXPECT_EQ(panel->lineIndex(), 0);
  EXPECT_TRUE(panel->IsOpen());
}

}  // namespace
