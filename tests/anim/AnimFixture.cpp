/*
 * Drives an animator by hand and records what it raises. Make builds the model with its log and
 * animator, and Step moves the log's clock and the animator together. Clip events then arrive as
 * messages on EventLog and land in marks, while the state hooks write to the hooks list of the
 * same log.
 */
#include "anim/AnimFixture.h"
#include "platform/assets/Fields.h"

#include <sstream>

#include "platform/anim/Rig.h"
#include "platform/anim/StateHookRegistry.h"
#include "platform/core/Scene.h"

namespace animtest {

void EventLog::DescribeFields(platform::Fields<EventLog>& f) {
  f.Message("Mark", &EventLog::Mark)
      .Message("Bare", &EventLog::Bare)
      .Message("Value", &EventLog::Value)
      .Message("Count", &EventLog::Count);
}

void EventLog::Mark(const std::string& label) { marks.push_back(At(label, now)); }
void EventLog::Bare() { marks.push_back(At("bare", now)); }
void EventLog::Value(float v) {
  std::ostringstream s;
  // The stream drops trailing zeros, so 2.0f is logged as "value=2", where std::to_string would
  // give "value=2.000000".
  s << "value=" << v;
  marks.push_back(At(s.str(), now));
}
void EventLog::Count(int n) { marks.push_back(At("count=" + std::to_string(n), now)); }

void TestHook::DescribeFields(platform::Fields<TestHook>& f) { f.Required("label", &TestHook::label); }

void TestHook::OnStateEnter(platform::Animator& a, const platform::AnimatorStateInfo&, int) {
  // The result is used unchecked, so an object whose animator runs this hook needs an EventLog
  // too.
  a.GetComponent<EventLog>()->hooks.push_back("enter:" + label);
}

void TestHook::OnStateExit(platform::Animator& a, const platform::AnimatorStateInfo&, int) {
  a.GetComponent<EventLog>()->hooks.push_back("exit:" + label);
}

void PlayOnEnter::DescribeFields(platform::Fields<PlayOnEnter>& f) { f.Required("state", &PlayOnEnter::state); }

void PlayOnEnter::OnStateEnter(platform::Animator& a, const platform::AnimatorStateInfo&, int) { a.Play(state); }

void RegisterTestTypes() {
  platform::FieldsOf<EventLog>();  // declares its messages
  platform::StateHookRegistry::Register<TestHook>("TestHook");
  platform::StateHookRegistry::Register<PlayOnEnter>("PlayOnEnter");
}

std::string At(const std::string& label, float t) {
  std::ostringstream s;
  s << label << "@" << t;
  return s.str();
}

// The comma operator registers the types before the world is built on the fixture folder.
AnimTest::AnimTest() : world((RegisterTestTypes(), testsupport::FixturePath("anim"))) {}

platform::Animator& AnimTest::Make(const std::string& controller, bool rig) {
  root = world.scene().CreateGameObject("Fighter");
  model = world.scene().CreateGameObject("Model", root->transform());
  if (rig) platform::BuildRig(model, "anim/rig/Small");
  log = model->AddComponent<EventLog>();
  animator = model->AddComponent<platform::Animator>();
  animator->controller = "anim/controllers/Test/" + controller;
  return *animator;
}

void AnimTest::Step(float dt, int n) {
  for (int i = 0; i < n; ++i) {
    // The clock moves first, so events carry the time at the end of their step: one at the clip's
    // start, caught by a first step of 0.25, is stamped 0.25.
    log->now += dt;
    animator->Advance(dt);
  }
}

}  // namespace animtest
