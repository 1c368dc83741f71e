/*
 * Checks the order in which state hooks run when an animator changes state. A new state's enter
 * hook comes before the old state's exit hook, and a blend delays that exit until it is over. The
 * tests compare the whole hook log, so a missing, extra or swapped call fails.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "anim/AnimFixture.h"

using namespace animtest;
using ::testing::ElementsAre;

TEST_F(AnimTest, ABlendRunsTheEnterHookAtOnceAndTheExitHookWhenItEnds) {
  Make("Hooks");
  Step(0.125f);
  EXPECT_THAT(hooks(), ElementsAre("enter:Idle"));
  animator->SetTrigger("Go");
  Step(0.125f);
  EXPECT_THAT(hooks(), ElementsAre("enter:Idle", "enter:A"));
  Step(0.125f, 3);  // 0.375 s of a 0.5 s blend
  EXPECT_THAT(hooks(), ElementsAre("enter:Idle", "enter:A"));
  Step(0.125f);
  EXPECT_THAT(hooks(), ElementsAre("enter:Idle", "enter:A", "exit:Idle"));
  // A ends (exit time 1) and goes back to Idle without a blend: enter, then exit.
  Step(0.125f, 4);
  EXPECT_THAT(hooks(), ElementsAre("enter:Idle", "enter:A", "exit:Idle", "enter:Idle", "exit:A"));
  // Another full second in Idle: a state that loops is neither left nor entered again, so the log
  // stays at five entries.
  Step(0.125f, 8);
  EXPECT_EQ(hooks().size(), 5u);
}

TEST_F(AnimTest, AZeroDurationTransitionRunsEnterThenExitInTheSameFrame) {
  Make("Hooks");
  animator->SetTrigger("Snap");
  Step(0.125f);
  // Without a blend to wait for, the exit follows in the same step, but still after the enter.
  EXPECT_THAT(hooks(), ElementsAre("enter:Idle", "enter:B", "exit:Idle"));
  EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(AnimTest, AnInterruptedBlendDropsItsSourceAtOnce) {
  Make("Hooks");
  animator->SetTrigger("Go");
  Step(0.125f);
  ASSERT_TRUE(animator->IsInTransition());
  // Play acts without a step. Both states of the broken blend have to be exited, first the source
  // Idle and then A, which was only partly blended in.
  animator->Play("B");
  EXPECT_THAT(hooks(), ElementsAre("enter:Idle", "enter:A", "enter:B", "exit:Idle", "exit:A"));
  EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(AnimTest, AHookThatPlaysAnotherStateCutsTheRestOfItsStatesHooks) {
  Make("Hooks");
  animator->SetTrigger("Jump");
  Step(0.125f);
  EXPECT_EQ(state(), "B");
  // Bounce's enter hook calls Play, so B is entered from inside that hook. Idle and Bounce are
  // exited only afterwards.
  EXPECT_THAT(hooks(), ElementsAre("enter:Idle", "enter:Bounce", "enter:B", "exit:Idle", "exit:Bounce"));
  // B runs its course as usual.
  Step(0.125f, 8);
  EXPECT_EQ(state(), "Idle");
  EXPECT_THAT(hooks(),
              ElementsAre("enter:Idle", "enter:Bounce", "enter:B", "exit:Idle", "exit:Bounce", "enter:Idle", "exit:B"));
}

TEST_F(AnimTest, EachAnimatorHasItsOwnHookInstances) {
  Make("Hooks");
  testsupport::TestWorld& w = world;
  platform::GameObject* other = w.scene().CreateGameObject("Other");
  auto* otherLog = other->AddComponent<EventLog>();
  auto* otherAnimator = other->AddComponent<platform::Animator>();
  // Both animators use the same controller asset, so hook objects kept per controller would be
  // shared between them.
  otherAnimator->controller = animator->controller;
  Step(0.125f);
  // Step advances only the fixture's own animator, so this one is moved by hand.
  otherAnimator->Advance(0.125f);
  EXPECT_THAT(hooks(), ElementsAre("enter:Idle"));
  EXPECT_THAT(otherLog->hooks, ElementsAre("enter:Idle"));
}
