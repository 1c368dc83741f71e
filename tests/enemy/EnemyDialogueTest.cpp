// The opening dialogue's hold on the enemies (and the player), the stopwatch's report and the
// level-specific rules: a level without a dialogue, the lessons (25) and the duel (26).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "EnemyArena.h"
#include "meta/StopWatch.h"
#include "meta/TraceEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Scene.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "services/GameAnalytics.h"
#include "tutorial/Dialogue.h"
#include "tutorial/DialogueManager.h"
#include "tutorial/DialogueTrigger.h"

namespace enemytest {
namespace {

using game::EnemyControl;
using platform::Vec3;

// Names come back in the order they were traced. The tests rely on that order when they expect the
// level start first and the fight report second.
std::vector<std::string> Analytics() {
  std::vector<std::string> names;
  for (const auto& line : platform::Trace::Events(game::trace::kAnalytics)) names.push_back(line["name"]);
  return names;
}

// Adds the level's dialogue, controls, stopwatch and analytics to the arena. BuildLevel has to run
// before Enemy(), because an enemy looks these objects up when it is created.
class EnemyDialogue : public EnemyArena {
 protected:
  // The level scene's objects an enemy finds at its creation, and the analytics gateway; the
  // level design carries an opening dialogue unless told otherwise.
  void BuildLevel(int level, bool withDialogue = true) {
    manager->_currentLevel = level;
    platform::Scene& scene = world.scene();
    // The trigger is what makes a level have a dialogue. The dialogue manager below is created
    // either way, so a level without a trigger still has one, and it reports the dialogue as
    // ended.
    if (withDialogue) scene.CreateGameObject("DialogueTrigger")->AddComponent<game::DialogueTrigger>();
    dialogue = scene.CreateGameObject("DialogueSystem")->AddComponent<game::DialogueManager>();
    startButton = scene.CreateGameObject("StartDialogueImage")->AddComponent<platform::Animator>();
    startButton->controller = "anim/controllers/UI/SlideIn";
    dialogue->startButtonAnimator = startButton;
    buttons = scene.CreateGameObject("Controls");
    buttons->tag = "ButtonPanel";
    watch = scene.CreateGameObject("StopWatch")->AddComponent<game::StopWatch>();
    scene.CreateGameObject("Analytics")->AddComponent<game::GameAnalytics>();
    Frames(2);  // the analytics service is ready
    SpawnPlayer(Vec3(0.0f, 0.0f, 0.0f));
  }
  // Switches jump attacks off with -1, since a frequency of 0 would still jump on a roll of 0 and
  // move the enemy when a test expects it to stand or walk.
  EnemyControl* Enemy(const Vec3& at) {
    EnemyControl* e = SpawnEnemy(at);
    e->_jumpAttackFreq = -1;
    Unlock(*e);
    return e;
  }
  float Z(const EnemyControl* e) const { return e->transform()->position().z; }

  game::DialogueManager* dialogue = nullptr;
  platform::Animator* startButton = nullptr;
  platform::GameObject* buttons = nullptr;
  game::StopWatch* watch = nullptr;
};

// Runs through the whole hold: sight, freeze, end of the dialogue, fight. The enemy's attack
// frequency is 100, so its silence during the 3.5 seconds comes from the freeze and not from
// unlucky rolls.
TEST_F(EnemyDialogue, TheFirstEnemyToSeeThePlayerFreezesUntilTheDialogueEnds) {
  BuildLevel(3);
  EnemyControl* e = Enemy(Vec3(0.0f, 0.0f, 3.0f));
  e->_attackFreq = 100;
  Frames(1);
  EXPECT_TRUE(e->_iSaw);
  EXPECT_TRUE(e->isDialoguestarted);
  EXPECT_FALSE(buttons->activeSelf());
  const float frozenAt = Z(e);
  Seconds(3.5f);
  EXPECT_NEAR(Z(e), frozenAt, 1e-3f);
  EXPECT_TRUE(AttackSetsOf(*e->_characterControl).empty());
  EXPECT_EQ(watch->seconds, 4) << "counted at 0, 1, 2 and 3 s";
  // Compares the complete list, which also proves that the fight has not been reported while the
  // dialogue is still on.
  EXPECT_EQ(Analytics(), std::vector<std::string>{"Level Started "});

  dialogue->EndDialogue();  // the player read the last line
  Frames(1);
  EXPECT_FALSE(e->isDialoguestarted);
  EXPECT_TRUE(buttons->activeSelf());
  EXPECT_FALSE(watch->_isStop);
  // Stops the test here if the report is missing, because the next line reads the second entry.
  // Further events are allowed to follow.
  ASSERT_GE(Analytics().size(), 2u);
  EXPECT_EQ(Analytics()[1], "Time from start till the Fight: 4");
  Seconds(2.0f);
  EXPECT_LT(Z(e), frozenAt - 0.5f) << "the fight is on";
  // Two more seconds of fighting leave the count at 4, so time spent after the dialogue is not
  // added.
  EXPECT_EQ(watch->seconds, 4);
}

TEST_F(EnemyDialogue, AfterTheEndEveryEnemyShowsTheControlsEveryFrameButTheFightsStartIsReportedOnce) {
  BuildLevel(3);
  Enemy(Vec3(0.0f, 0.0f, 3.0f));
  Enemy(Vec3(0.0f, 0.0f, 30.0f));  // far away and unaware
  Frames(1);
  dialogue->EndDialogue();
  Frames(1);
  // Hides the controls by hand after they have been shown once. That they are back one frame later
  // shows that they are switched on repeatedly and not just at the moment the dialogue ends.
  buttons->SetActive(false);
  Frames(1);
  EXPECT_TRUE(buttons->activeSelf());
  Seconds(2.0f);
  const auto names = Analytics();
  // The count is 2 after no more than a moment because both enemies add to the same stopwatch. The
  // second check looks at the prefix alone and so catches an extra report with a different number.
  EXPECT_EQ(std::count(names.begin(), names.end(), "Time from start till the Fight: 2"), 1)
      << "two enemies counting, one report, when the stopwatch stops";
  EXPECT_EQ(std::count_if(names.begin(), names.end(),
                          [](const std::string& n) { return n.starts_with("Time from start till the Fight: "); }),
            1);
}

TEST_F(EnemyDialogue, ThePlayerCannotWalkOffWhileTheDialogueHoldsTheFight) {
  BuildLevel(6);
  Enemy(Vec3(0.0f, 0.0f, 3.0f));
  Frames(1);
  const float start = player->transform()->position().z;
  // The axis stays pressed for the rest of the test. The player therefore starts walking once the
  // dialogue ends, without new input, which shows that the hold was the only obstacle.
  world.engine().input().SetAxis("test", platform::Input::kHorizontal, -1.0f);
  Seconds(1.0f);
  EXPECT_NEAR(player->transform()->position().z, start, 0.05f) << "held while the dialogue is on";
  dialogue->EndDialogue();
  Seconds(1.0f);
  EXPECT_LT(player->transform()->position().z, start - 0.5f) << "free once it ended";
}

TEST_F(EnemyDialogue, TheStartButtonIsOfferedUntilThePlayerOpensTheDialogueAndGoesWithItsEnd) {
  BuildLevel(4);
  Enemy(Vec3(0.0f, 0.0f, 3.0f));
  Frames(1);
  const char* open = game::DialogueManager::animBoolName;
  EXPECT_TRUE(startButton->GetBool(open));
  game::Dialogue d;
  d.name = "Rosa";
  // The sentence goes into the list for level four, the level built above. With a single sentence,
  // the next request for a line finds none left and ends the dialogue.
  d.sentenceLevelFour = {"Careful now."};
  dialogue->StartDialogue(d);
  Frames(2);
  EXPECT_FALSE(startButton->GetBool(open)) << "the box is open, the button stays away";
  dialogue->DisplayNextSentence();
  Frames(1);
  EXPECT_TRUE(dialogue->_dialogueEnded);
  EXPECT_FALSE(startButton->GetBool(open));
}

// Without a trigger the dialogue counts as ended after the first frame, so the enemy walks from z
// 3 to below 2.5 within a second.
TEST_F(EnemyDialogue, ALevelWithoutADialogueHasNoFreeze) {
  BuildLevel(1, false);
  EnemyControl* e = Enemy(Vec3(0.0f, 0.0f, 3.0f));
  Frames(1);
  EXPECT_TRUE(dialogue->_dialogueEnded);
  EXPECT_FALSE(e->isDialoguestarted);
  EXPECT_TRUE(buttons->activeSelf());
  Seconds(1.0f);
  EXPECT_LT(Z(e), 2.5f);
}

// Same level as the test before, this time with the trigger: the freeze depends on the dialogue
// being there and not on the level number.
TEST_F(EnemyDialogue, LevelOneWithItsDialogueFreezesToo) {
  BuildLevel(1);
  EnemyControl* e = Enemy(Vec3(0.0f, 0.0f, 3.0f));
  Frames(1);
  EXPECT_TRUE(e->isDialoguestarted);
  EXPECT_FALSE(dialogue->_dialogueEnded);
}

// At 20 units the enemy sees the player on the first frame. The level is built with a dialogue
// trigger, yet the duel does not freeze its opponent.
TEST_F(EnemyDialogue, TheDuelOpponentEngagesFromAnyDistance) {
  BuildLevel(26);
  EnemyControl* e = Enemy(Vec3(0.0f, 0.0f, 20.0f));
  Frames(1);
  EXPECT_TRUE(e->_iSaw);
  EXPECT_FALSE(e->isDialoguestarted);
  Seconds(1.0f);
  EXPECT_LT(Z(e), 19.0f);
}

// Two seconds at a distance of 2 with an attack frequency of 100 bring neither a step nor a blow.
// Defence is then called directly, with a frequency that any roll meets, to show that the hold on
// movement does not stop the guard.
TEST_F(EnemyDialogue, OnboardingEnemiesNeverApproachButStillGuard) {
  BuildLevel(25);
  EnemyControl* e = Enemy(Vec3(0.0f, 0.0f, 2.0f));
  e->_attackFreq = 100;
  Seconds(2.0f);
  EXPECT_FALSE(e->_iSaw);
  EXPECT_TRUE(e->_dontMove);
  EXPECT_NEAR(Z(e), 2.0f, 1e-3f);
  EXPECT_TRUE(AttackSetsOf(*e->_characterControl).empty());
  e->_defenceFreq = 100;
  e->Defence();
  EXPECT_EQ(e->_characterControl->_state, game::AnimStates::DEFENCE);
}

}  // namespace
}  // namespace enemytest
