/*
 * Checks when clip events fire and how often: at a clip's end, over loops, at different speeds,
 * during blends and on a layer without weight. Each test loads a fixture controller with Make,
 * advances it with Step and reads the stamped labels from marks(). Step sizes are mostly binary
 * fractions such as 0.125, which keeps the summed clock exact, so the stamps can be compared as
 * text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "anim/AnimFixture.h"

using namespace animtest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(AnimTest, AnEventAtTheClipsEndFiresOnceWhenItEnds) {
  Make("Events");
  Step(0.25f, 3);
  EXPECT_THAT(marks(), ElementsAre("start@0.25", "mid@0.5"));
  Step(0.25f);
  EXPECT_THAT(marks(), ElementsAre("start@0.25", "mid@0.5", "end@1"));
  Step(0.25f, 8);  // a non-looping clip holds at its end
  EXPECT_THAT(marks(), ElementsAre("start@0.25", "mid@0.5", "end@1"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
}

TEST_F(AnimTest, OneLongStepOverTheEndStillFiresEachEventOnce) {
  Make("Events");
  // All three events fall into the one step, so they share its end time but must keep their order
  // in the clip.
  Step(5.0f);
  EXPECT_THAT(marks(), ElementsAre("start@5", "mid@5", "end@5"));
}

// With an event at 0.25 of a one second loop, the expected count is the number of times 0.25,
// 1.25, 2.25 and so on that lie within dt times steps.
struct LoopCase {
  const char* name;
  float dt;
  int steps;
  int ticks;  // event at 0.25 of a 1 s looping clip
};

class LoopTest : public AnimTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, ALoopingClipFiresEachEventOncePerPass) {
  const LoopCase& c = GetParam();
  Make("Events");
  animator->Play("Loop");
  Step(c.dt, c.steps);
  // Only the count is compared, since the stamps depend on the step size. Nine steps of 0.25 end
  // exactly on 2.25 and must include that third event, as must one step of 2.5.
  EXPECT_EQ(static_cast<int>(marks().size()), c.ticks);
  for (const std::string& m : marks()) EXPECT_EQ(m.substr(0, 5), "tick@");
}

INSTANTIATE_TEST_SUITE_P(Cases, LoopTest,
                         ::testing::Values(LoopCase{"SmallSteps", 0.125f, 24, 3},        // 3.0 s: 0.25, 1.25, 2.25
                                           LoopCase{"StepEndsOnTheEvent", 0.25f, 1, 1},  // (0, 0.25] holds it
                                           LoopCase{"StepsOnTheEventBoundary", 0.25f, 9, 3},
                                           LoopCase{"OneStepOverManyPasses", 2.5f, 1, 3},
                                           LoopCase{"BeforeTheFirstEvent", 0.2f, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimTest, AClipEndEventInALoopingStateFiresOncePerPass) {
  Make("Events");
  animator->Play("OnceLooped");  // start@0 on entry
  // At 1 s the end of one pass and the start of the next fall into the same step, so both labels
  // carry that time, the end first.
  Step(0.25f, 8);
  EXPECT_THAT(marks(), ElementsAre("start@0", "mid@0.5", "end@1", "start@1", "mid@1.5", "end@2", "start@2"));
}

// The expected time is 0.5 divided by the rate: 0.25 s at double speed and 1 s at half speed.
struct SpeedCase {
  const char* name;
  float rate;
  float midAt;  // seconds until the event at 0.5 of the clip fires
};

class SpeedTest : public AnimTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedTest, TheSpeedParameterScalesWhenEventsFire) {
  const SpeedCase& c = GetParam();
  Make("Events");
  animator->SetFloat("Rate", c.rate);
  animator->Play("Once");
  // Two seconds in all, enough for the clip to play through even at half speed.
  Step(0.125f, 16);
  EXPECT_THAT(marks(), ::testing::Contains(At("mid", c.midAt)));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().speed, c.rate);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpeedTest,
                         ::testing::Values(SpeedCase{"Normal", 1.0f, 0.5f}, SpeedCase{"Double", 2.0f, 0.25f},
                                           SpeedCase{"Half", 0.5f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimTest, TheAnimatorsOwnSpeedMultipliesToo) {
  Make("Events");
  animator->speed = 2.0f;
  animator->SetFloat("Rate", 2.0f);
  // The two speeds multiply to 4, so a step of 0.125 s covers half the clip: the first reaches
  // "mid" and the second the end.
  Step(0.125f, 2);
  EXPECT_THAT(marks(), ElementsAre("start@0.125", "mid@0.125", "end@0.25"));
}

TEST_F(AnimTest, ASpeedOfZeroHoldsTheClip) {
  Make("Events");
  animator->SetFloat("Rate", 0.0f);
  Step(0.25f, 8);
  // The event at time 0 belongs to entering the state, so it fires although the clip never moves.
  EXPECT_THAT(marks(), ElementsAre("start@0.25"));
}

TEST_F(AnimTest, DuringABlendOnlyTheDestinationFiresEvents) {
  Make("Hooks");  // Idle loops a clip with an event at 0.25; Go blends to A over 0.5 s
  animator->SetTrigger("Go");
  Step(0.125f);
  ASSERT_TRUE(animator->IsInTransition());
  // The source goes on from 0.125 to 0.625 during the blend, past its event: nothing from it.
  Step(0.125f, 4);
  // A enters at 0.125 and reaches its middle half a second later, in the step that also completes
  // the blend.
  EXPECT_THAT(marks(), ElementsAre("start@0.125", "mid@0.625"));
  EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(AnimTest, ALayerWithNoWeightStillRaisesItsEvents) {
  Make("Pose", true);
  const int upper = animator->GetLayerIndex("Upper");
  ASSERT_EQ(upper, 1);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(upper), 0.0f);
  // A weight of 0 takes away the layer's influence on the pose, but its clip time still runs.
  Step(0.25f, 2);
  EXPECT_THAT(marks(), ElementsAre("raise@0.5"));
}

TEST_F(AnimTest, EventArgumentsArriveWithTheirTypes) {
  Make("Args");
  Step(0.5f);
  // One step covers all four events, so the order shown is the order of delivery. The last is a
  // float without a fraction and prints as 2.
  EXPECT_THAT(marks(), ElementsAre("bare@0.5", "value=1.5@0.5", "count=3@0.5", "value=2@0.5"));
}
