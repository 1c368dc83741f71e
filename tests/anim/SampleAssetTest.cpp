// The sample animation assets shipped in assets/anim (the humanoid rig, the sample fighter
// and pop controllers) play as their files say.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "platform/assets/Fields.h"

#include "platform/anim/Animator.h"
#include "platform/anim/Rig.h"
#include "platform/core/Scene.h"
#include "support/TestWorld.h"

using platform::Animator;
using platform::Vec3;

namespace {

// Receives the clip events and logs them in order of arrival, so a test can check both their order
// and their number.
class FighterEvents : public platform::Component {
 public:
  static void DescribeFields(platform::Fields<FighterEvents>& f) {
    // Events find their method by these strings, so they must match the names used in the clips.
    f.Message("Check4Hit", &FighterEvents::Check4Hit)
        .Message("AttackLock", &FighterEvents::AttackLock)
        .Message("PlaySFX", &FighterEvents::PlaySFX);
  }
  void Check4Hit() { said.push_back("Check4Hit"); }
  void AttackLock() { said.push_back("AttackLock"); }
  void PlaySFX(const std::string& name) { said.push_back("PlaySFX " + name); }
  std::vector<std::string> said;
};

struct SampleFighter {
  SampleFighter() {
    // Describes the messages up front, before a frame can raise one.
    platform::FieldsOf<FighterEvents>();
    platform::GameObject* root = world.scene().CreateGameObject("Fighter");
    // The model is a child of the fighter, so the local position read after a punch is measured
    // from the fighter's root.
    model = world.scene().CreateGameObject("Model", root->transform());
    platform::BuildRig(model, "anim/rig/Humanoid");
    events = model->AddComponent<FighterEvents>();
    animator = model->AddComponent<Animator>();
    animator->controller = "anim/controllers/Sample/Fighter";
  }
  std::string state() const { return animator->GetCurrentAnimatorStateInfo().name; }
  // The objects below are made in this world's scene and are not owned by the pointers, which must
  // not be used after the world is gone.
  testsupport::TestWorld world;
  platform::GameObject* model = nullptr;
  FighterEvents* events = nullptr;
  Animator* animator = nullptr;
};

}  // namespace

TEST(SampleFighter, APunchLandsOnceStepsForwardAndReturnsToIdle) {
  SampleFighter f;
  // Lets the fighter settle in Idle, so that the punch starts from a known state.
  f.world.Frames(10);
  ASSERT_EQ(f.state(), "Idle");
  f.animator->SetTrigger("Attack");
  f.world.Frames(1);
  EXPECT_EQ(f.state(), "Attack");
  f.world.Frames(12);  // 0.2 s into the punch: the arm is out
  const Vec3 hand = f.model->transform()->FindDeep("Hand_R")->position();
  const Vec3 shoulder = f.model->transform()->FindDeep("UpperArm_R")->position();
  // Measured from the shoulder, because the punch also carries the whole model forward and the
  // hand's own z would include that step.
  EXPECT_GT(hand.z - shoulder.z, 0.4f);
  // With the frames above this makes 53 since the trigger, about 0.88 s: enough for the punch to
  // end and give way to Idle.
  f.world.Frames(40);
  EXPECT_EQ(f.state(), "Idle");
  // ElementsAre fixes the count as well as the order, so an event that fires twice fails.
  EXPECT_THAT(f.events->said, ::testing::ElementsAre("PlaySFX Whoosh", "Check4Hit", "AttackLock"));
  // The step forward is kept after the return to Idle.
  EXPECT_NEAR(f.model->transform()->localPosition().z, 0.15f, 1e-4f);
}

TEST(SampleFighter, WalksWhileSpeedIsSetAndCarriesOnItsSecondLayer) {
  SampleFighter f;
  f.animator->SetFloat("Speed", 1.0f);
  f.world.Frames(20);
  EXPECT_EQ(f.state(), "Walk");
  const int carry = f.animator->GetLayerIndex("Carry");
  // The base layer is 0, so the second one is 1.
  ASSERT_EQ(carry, 1);
  f.animator->SetLayerWeight(carry, 1.0f);
  f.world.Frames(1);
  // Both arms up over the head.
  const Vec3 hand = f.model->transform()->FindDeep("Hand_L")->position();
  const Vec3 head = f.model->transform()->FindDeep("Head")->position();
  EXPECT_GT(hand.y, head.y);
  // The carry layer keeps its full weight here and must not hold the base layer back from Idle.
  f.animator->SetFloat("Speed", 0.0f);
  f.world.Frames(20);
  EXPECT_EQ(f.state(), "Idle");
}

TEST(SamplePop, APopScalesTheWidgetAndComesBackToRest) {
  testsupport::TestWorld world;
  platform::GameObject* label = world.scene().CreateGameObject("HitText");
  auto* animator = label->AddComponent<Animator>();
  animator->controller = "anim/controllers/Sample/Pop";
  world.Frames(2);
  animator->SetTrigger("Hit");
  world.Frames(8);  // near the peak at 0.12 s
  // Eight frames are about 0.133 s, slightly past the peak, so the check asks for a lower bound
  // and not an exact scale.
  EXPECT_GT(label->transform()->localScale().x, 1.1f);
  world.Frames(30);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Rest");
  // The scale must come back to its rest value, not stay at the last one the pop gave it.
  EXPECT_FLOAT_EQ(label->transform()->localScale().x, 1.0f);
}
