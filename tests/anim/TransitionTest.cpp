#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "anim/AnimFixture.h"

using namespace animtest;
using ::testing::ElementsAre;

TEST_F(AnimTest, ATriggerStartsOneTransitionAndOnlyItsOwnTriggerIsConsumed) {
  Make("Triggers");
  animator->SetTrigger("Go");
  animator->SetTrigger("Other");
  Step(0.25f);
  // Idle lists Go first: it wins; Other waits, still set.
  EXPECT_EQ(state(), "A");
  EXPECT_FALSE(animator->GetBool("Go"));
  EXPECT_TRUE(animator->GetBool("Other"));
  Step(0.25f, 3);
  EXPECT_EQ(state(), "A");
  Step(0.25f);  // A reaches its end: back to Idle (exit time 1)
  EXPECT_EQ(state(), "Idle");
  Step(0.25f);  // the trigger kept since then takes Idle on to B
  EXPECT_EQ(state(), "B");
  EXPECT_FALSE(animator->GetBool("Other"));
  Step(0.25f, 8);
  EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimTest, AResetTriggerStartsNoTransition) {
  Make("Triggers");
  animator->SetTrigger("Go");
  animator->ResetTrigger("Go");
  Step(0.25f, 4);
  EXPECT_EQ(state(), "Idle");
}

struct ConditionCase {
  const char* name;
  bool flag;
  float level;
  bool trigger;
  const char* expected;
};

class ConditionTest : public AnimTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, TheFirstTransitionWhoseConditionsAllHoldWins) {
  const ConditionCase& c = GetParam();
  Make("Conditions");
  animator->SetBool("Flag", c.flag);
  animator->SetFloat("Level", c.level);
  if (c.trigger) animator->SetTrigger("Go");
  Step(0.1f);
  EXPECT_EQ(state(), c.expected);
  // The trigger is consumed only by a transition that used it.
  const bool triggerUsed = std::string(c.expected) == "WhenTrue" || std::string(c.expected) == "WhenFalse";
  EXPECT_EQ(animator->GetBool("Go"), c.trigger && !triggerUsed);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConditionTest,
                         ::testing::Values(ConditionCase{"BoolTrueAndTrigger", true, 0.5f, true, "WhenTrue"},
                                           ConditionCase{"BoolFalseAndTrigger", false, 0.5f, true, "WhenFalse"},
                                           ConditionCase{"BoolWithoutTrigger", true, 0.5f, false, "Idle"},
                                           ConditionCase{"FloatAbove", false, 0.9f, false, "High"},
                                           ConditionCase{"FloatAtThresholdIsNotAbove", false, 0.8f, false, "Idle"},
                                           ConditionCase{"FloatBelow", false, 0.1f, false, "Low"},
                                           ConditionCase{"ListOrderBeatsLaterMatches", true, 0.9f, true, "WhenTrue"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimTest, ReenteringAStateThroughAnyStateRestartsItsClipAndEvents) {
  Make("AnyState");
  animator->SetTrigger("Attack");
  Step(0.25f, 3);  // entered at the end of the first step
  EXPECT_THAT(marks(), ElementsAre("start@0.25", "mid@0.75"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
  animator->SetTrigger("Attack");
  Step(0.25f);
  // Restarted at once: its hooks ran again and its clip began anew.
  EXPECT_EQ(state(), "Attack");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
  EXPECT_THAT(hooks(), ElementsAre("enter:Attack", "enter:Attack", "exit:Attack"));
  Step(0.25f, 4);
  EXPECT_THAT(marks(), ElementsAre("start@0.25", "mid@0.75", "start@1", "mid@1.5", "end@2"));
  EXPECT_EQ(state(), "Idle");
  EXPECT_THAT(hooks(), ElementsAre("enter:Attack", "enter:Attack", "exit:Attack", "exit:Attack"));
}

TEST_F(AnimTest, AnAnyStateTransitionThatMayNotReenterEntersOnce) {
  Make("AnyState");
  animator->SetBool("Guard", true);
  Step(0.1f, 5);
  EXPECT_EQ(state(), "Guard");
  EXPECT_THAT(hooks(), ElementsAre("enter:Guard"));
  animator->SetBool("Guard", false);
  Step(0.1f);
  EXPECT_EQ(state(), "Idle");
  EXPECT_THAT(hooks(), ElementsAre("enter:Guard", "exit:Guard"));
}

TEST_F(AnimTest, ExitTimeHoldsOnTheFrameTheStateReachesIt) {
  Make("Triggers");
  animator->SetTrigger("Go");
  Step(0.3f);
  ASSERT_EQ(state(), "A");
  Step(0.3f, 3);  // 0.9 s
  EXPECT_EQ(state(), "A");
  Step(0.3f);  // reaches 1 in this frame (clamped): leaves in the same frame
  EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimTest, PlayJumpsToAStateAtOnce) {
  Make("Hooks");
  Step(0.1f);
  animator->Play("B", 0, 0.5f);
  EXPECT_EQ(state(), "B");
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
  EXPECT_THAT(hooks(), ElementsAre("enter:Idle", "enter:B", "exit:Idle"));
  // Events at the start point fire on entry.
  EXPECT_THAT(marks(), ElementsAre("mid@0.1"));
}

TEST_F(AnimTest, UnknownParametersAreIgnored) {
  Make("Triggers");
  animator->SetTrigger("NoSuchTrigger");
  animator->SetFloat("Go", 2.0f);  // a trigger, not a float
  EXPECT_FALSE(animator->HasParameter("NoSuchTrigger"));
  EXPECT_TRUE(animator->HasParameter("Go"));
  EXPECT_FALSE(animator->GetBool("Go"));
  Step(0.1f);
  EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimTest, DampedFloatApproachesItsTargetWithoutOvershoot) {
  Make("Conditions");
  animator->SetFloat("Level", 0.0f);
  float previous = 0.0f;
  for (int i = 0; i < 30; ++i) {
    animator->SetFloat("Level", 1.0f, 0.05f, 1.0f / 60.0f);
    const float now = animator->GetFloat("Level");
    EXPECT_GE(now, previous);
    EXPECT_LE(now, 1.0f);
    previous = now;
  }
  EXPECT_NEAR(previous, 1.0f, 1e-3f);
}

TEST_F(AnimTest, ATriggerSetInTheFrameAClipWouldEndSwitchesBeforeItsEndEventFires) {
  Make("AnyState");
  animator->SetTrigger("Attack");
  Step(0.25f, 4);  // the clip is a quarter from its end
  animator->SetTrigger("Attack");
  Step(0.25f);
  // The new attack replaced the old one before the old one's end event could land.
  EXPECT_THAT(marks(), ElementsAre("start@0.25", "mid@0.75", "start@1.25"));
  EXPECT_EQ(state(), "Attack");
}
