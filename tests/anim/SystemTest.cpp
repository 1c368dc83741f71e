/*
 * Checks how the scene's animator system runs several animators in a frame: in what order, which
 * ones it leaves out and on which clock. Add makes an object with an event log and an animator,
 * world.Frames runs whole frames, and Order and Time read back the system's list and an animator's
 * progress. Two small components act from inside the frame, one on a clip event and one in a frame
 * update, to show that such changes count in that same frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "platform/assets/Fields.h"

#include "anim/AnimFixture.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

using namespace animtest;
using platform::Animator;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Switches another animator off when its own object's clip raises "Mark".
class Disabler : public platform::Component {
 public:
  static void DescribeFields(platform::Fields<Disabler>& f) { f.Message("Mark", &Disabler::Mark); }
  void Mark(const std::string&) {
    if (target) target->SetEnabled(false);
  }
  // Not owned. The test sets it right after adding the component, before the first frame can raise
  // an event.
  Animator* target = nullptr;
};

// Sets "Go" in its first frame update.
class Pusher : public platform::Behaviour {
 public:
  void Update() override {
    if (!pushed_) animator->SetTrigger("Go");
    pushed_ = true;
  }
  Animator* animator = nullptr;

 private:
  bool pushed_ = false;
};

class SystemTest : public AnimTest {
 protected:
  Animator* Add(const std::string& name, const std::string& controller = "Events") {
    platform::GameObject* o = world.scene().CreateGameObject(name);
    o->AddComponent<EventLog>();
    auto* a = o->AddComponent<Animator>();
    a->controller = "anim/controllers/Test/" + controller;
    return a;
  }
  // The system's own list, in the order it holds them; animators that are disabled or on an
  // inactive object are not in it.
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (Animator* a : world.scene().System<platform::AnimatorSystem>().animators()) {
      names.push_back(a->gameObject()->name);
    }
    return names;
  }
  // A share of the clip, not seconds. The Events clip lasts 1 s, so the two agree here: two frames
  // of 0.25 s give 0.5.
  static float Time(Animator* a) { return a->GetCurrentAnimatorStateInfo().normalizedTime; }
};

}  // namespace

TEST_F(SystemTest, TheFrameAdvancesEveryEnabledAnimator) {
  Animator* a = Add("A");
  Animator* b = Add("B");
  b->SetEnabled(false);
  world.Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(Time(a), 0.5f);
  EXPECT_FLOAT_EQ(Time(b), 0.0f);
  // Not even the mark at the clip's start has fired, so B has not begun at all.
  EXPECT_THAT(b->GetComponent<EventLog>()->marks, IsEmpty());
  b->SetEnabled(true);
  world.Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(Time(a), 0.75f);
  // B gets this frame's 0.25 and no more: the time it was switched off is not made up.
  EXPECT_FLOAT_EQ(Time(b), 0.25f);
}

TEST_F(SystemTest, AnimatorsKeepTheirCreationOrderThroughDisableAndEnable) {
  Add("A");
  Animator* b = Add("B");
  Add("C");
  EXPECT_THAT(Order(), ElementsAre("A", "B", "C"));
  b->SetEnabled(false);
  EXPECT_THAT(Order(), ElementsAre("A", "C"));
  // Added while B is off, so that B's later return between A and C shows it going back to its
  // place by creation, not to the end.
  Add("D");
  b->gameObject()->SetActive(false);
  b->SetEnabled(true);  // still inactive: not animated
  EXPECT_THAT(Order(), ElementsAre("A", "C", "D"));
  b->gameObject()->SetActive(true);
  EXPECT_THAT(Order(), ElementsAre("A", "B", "C", "D"));
}

TEST_F(SystemTest, AnAnimatorSwitchedOffByAnEarlierOneIsSkippedThatFrame) {
  Animator* a = Add("A");
  // Created second, so that its turn comes after A's.
  Animator* b = Add("B");
  platform::FieldsOf<Disabler>();
  a->gameObject()->AddComponent<Disabler>()->target = b;
  world.Frames(1, 0.25f);  // A starts: "start" fires and switches B off before its turn
  EXPECT_FALSE(b->enabled());
  EXPECT_THAT(b->GetComponent<EventLog>()->marks, IsEmpty());
  EXPECT_THAT(Order(), ElementsAre("A"));
}

TEST_F(SystemTest, PausedTimeHoldsAnimatorsUnlessTheyRunOnRealTime) {
  Animator* scaled = Add("Scaled");
  Animator* real = Add("Real");
  real->unscaledTime = true;
  platform::Time::SetTimeScale(0.0f);
  world.Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(Time(scaled), 0.0f);
  EXPECT_FLOAT_EQ(Time(real), 0.5f);
  // The time scale is shared by the whole process, so it is put back for the tests that follow.
  // The checks above do not end the test on failure, so this line is still reached.
  platform::Time::SetTimeScale(1.0f);
}

TEST_F(SystemTest, ATriggerSetInAFrameUpdateIsTakenInThatFramesAnimatorStep) {
  Animator* a = Add("A", "Triggers");
  a->gameObject()->AddComponent<Pusher>()->animator = a;
  world.Frames(1, 0.25f);
  // Holds only if frame updates run before the animators; the other way round, the trigger would
  // still be waiting at the end of the frame.
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "A");
  EXPECT_FALSE(a->GetBool("Go"));
}
