#pragma once
// Shared pieces of the animator tests: a world on the fixture assets (tests/fixtures/anim),
// a model object with an animator, a recorder of the "Mark" events the fixture clips raise,
// and state hooks that log their calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/assets/CodecFwd.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace animtest {

// Answers the fixture clips' events: "Mark" (string) is logged as "label@time", where time
// is the test's clock at the end of the step the event arrived in; "Bare" (no argument),
// "Value" (float) and "Count" (int) log "bare", "value=V" and "count=N" the same way.
class EventLog : public platform::Component {
 public:
  static void DescribeFields(platform::Fields<EventLog>& f);
  void Mark(const std::string& label);
  void Bare();
  void Value(float v);
  void Count(int n);
  float now = 0.0f;
  std::vector<std::string> marks;
  std::vector<std::string> hooks;  // written by the test hooks of the animator on this object
};

// Logs "enter:<label>" / "exit:<label>" into the EventLog beside the animator.
class TestHook : public platform::StateMachineBehaviour {
 public:
  static void DescribeFields(platform::Fields<TestHook>& f);
  std::string label;
  void OnStateEnter(platform::Animator& a, const platform::AnimatorStateInfo&, int) override;
  void OnStateExit(platform::Animator& a, const platform::AnimatorStateInfo&, int) override;
};

// Jumps to another state as soon as its own state is entered.
class PlayOnEnter : public platform::StateMachineBehaviour {
 public:
  static void DescribeFields(platform::Fields<PlayOnEnter>& f);
  std::string state;
  void OnStateEnter(platform::Animator& a, const platform::AnimatorStateInfo&, int) override;
};

void RegisterTestTypes();
std::string At(const std::string& label, float t);

class AnimTest : public ::testing::Test {
 protected:
  AnimTest();

  // A model object (child of a root "Fighter") with an EventLog and an animator playing
  // anim/controllers/Test/<name>. With `rig`, the Small rig's bones are built first.
  platform::Animator& Make(const std::string& controller, bool rig = false);
  // Advances the animator directly `n` times by dt, keeping the event clock.
  void Step(float dt, int n = 1);
  const std::vector<std::string>& marks() const { return log->marks; }
  const std::vector<std::string>& hooks() const { return log->hooks; }
  std::string state() const { return animator->GetCurrentAnimatorStateInfo(0).name; }

  testsupport::TestWorld world;
  platform::GameObject* root = nullptr;
  platform::GameObject* model = nullptr;
  platform::Animator* animator = nullptr;
  EventLog* log = nullptr;
};

}  // namespace animtest
