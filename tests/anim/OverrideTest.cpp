/*
 * Checks that a clip override replaces what one state plays without changing the controller's
 * other states. Overrides are set before, during and after play, and the results are read from the
 * state's clip length, its normalised time and the events raised. The tests tell the clips apart
 * by length: Test/Other lasts 2 s, the default 1 s.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "anim/AnimFixture.h"
#include "platform/assets/AssetError.h"

using namespace animtest;
using platform::AnimationClipRef;
using ::testing::ElementsAre;

TEST_F(AnimTest, AnOverrideChangesTheClipThatSlotPlays) {
  Make("Triggers");
  animator->SetOverride("A", AnimationClipRef{"Test/Other"});
  EXPECT_EQ(animator->GetOverride("A").path, "Test/Other");
  animator->SetTrigger("Go");
  // The first step takes the trigger and enters A at its start, so Other's event at 1 s arrives at
  // 1.25. After nine steps A has played its full 2 s and returned to Idle.
  Step(0.25f, 9);
  // Other is 2 s long with one event at 1 s; Once's events never fire.
  EXPECT_THAT(marks(), ElementsAre("other@1.25"));
  EXPECT_EQ(state(), "Idle");
  // B keeps its own clip.
  animator->SetTrigger("Other");
  Step(0.25f);
  EXPECT_EQ(state(), "B");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 1.0f);
}

TEST_F(AnimTest, AnOverrideOfThePlayingStateTakesEffectAtOnceFromTheSamePoint) {
  Make("Triggers");
  animator->SetTrigger("Go");
  Step(0.25f, 2);  // A at 0.25 of Once
  ASSERT_THAT(marks(), ElementsAre("start@0.25"));
  animator->SetOverride("A", AnimationClipRef{"Test/Other"});
  // Read before any further step, to show that the swap does not wait for the next Advance.
  const platform::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
  EXPECT_EQ(info.name, "A");
  EXPECT_FLOAT_EQ(info.length, 2.0f);
  // The fraction of the clip is kept, not the seconds: 0.25 s of a 1 s clip becomes 0.5 s of a 2 s
  // one.
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);  // 0.5 s into Other
  Step(0.25f, 2);                               // Other reaches 1 s: its event; Once's "mid" does not come
  EXPECT_THAT(marks(), ElementsAre("start@0.25", "other@1"));
}

TEST_F(AnimTest, RemovingAnOverrideRestoresTheDefaultClip) {
  Make("Triggers");
  animator->SetOverride("A", AnimationClipRef{"Test/Other"});
  // An empty reference removes the entry; it does not make the state play nothing.
  animator->SetOverride("A", AnimationClipRef{});
  EXPECT_FALSE(animator->GetOverride("A").valid());
  animator->SetTrigger("Go");
  Step(0.25f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 1.0f);
  animator->SetOverride("B", AnimationClipRef{"Test/Other"});
  animator->ClearOverrides();
  EXPECT_FALSE(animator->GetOverride("B").valid());
}

TEST_F(AnimTest, OverridesSetBeforeTheControllerLoadsApplyWhenItDoes) {
  Make("Triggers");
  // Nothing has used the controller yet, so the override is stored by name before any state is
  // there to match it.
  animator->controller.clear();
  animator->SetOverride("A", AnimationClipRef{"Test/Other"});
  animator->controller = "anim/controllers/Test/Triggers";
  animator->Play("A");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 2.0f);
}

TEST_F(AnimTest, AnOverrideWithAMissingClipIsALoadError) {
  Make("Triggers");
  try {
    animator->SetOverride("A", AnimationClipRef{"Test/NoSuchClip"});
    FAIL() << "expected an AssetError";
  } catch (const platform::AssetError& e) {
    // The error comes from SetOverride itself, before state A is ever played, and names the clip's
    // file.
    EXPECT_EQ(e.file, "anim/clips/Test/NoSuchClip.json");
  }
}
