/*
 * Runs clips for a set time and checks where they leave the bones, the model's own transform and
 * an alpha receiver, then checks the rigs that BuildRig makes. A fixture test calls Make first,
 * then sets parameters or a starting transform, then calls Step, and reads the transforms last,
 * since the pose is written during the step. Rotations are compared through SameRotation and
 * points through Near, so rounding in the blends does not count. The last test leaves the fixture
 * aside and builds the humanoid rig in a world of its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "anim/AnimFixture.h"
#include "platform/anim/Rig.h"
#include "platform/core/Scene.h"
#include "support/CaseName.h"

using namespace animtest;
using platform::EulerDegrees;
using platform::Quat;
using platform::Transform;
using platform::Vec3;

namespace {

::testing::AssertionResult SameRotation(const Quat& a, const Quat& b) {
  // A quaternion and its negation are the same rotation, so the sign of the dot product is
  // dropped. For unit quaternions the result is the cosine of half the angle between them: 0.9999
  // lets about 1.6 degrees through.
  const float d = std::abs(glm::dot(a, b));
  if (d > 0.9999f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ (|dot| = " << d << ")";
}

::testing::AssertionResult Near(const Vec3& a, const Vec3& b) {
  // An absolute distance over the three axes together, not scaled by the size of the vectors.
  if (glm::length(a - b) < 1e-4f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

class Alpha : public platform::Component, public platform::AlphaReceiver {
 public:
  void SetAnimatedAlpha(float a) override { alpha = a; }
  // Starts outside the range of real alphas, so a track that was never delivered cannot pass for
  // one that was.
  float alpha = -1.0f;
};

}  // namespace

class PoseTest : public AnimTest {
 protected:
  // Searches by name again on each call. Callers use the result without a null check, so the name
  // must be in the rig under the model.
  Transform* Bone(const char* name) { return model->transform()->FindDeep(name); }
};

TEST_F(PoseTest, BonesTakeTheClipsPoseOnTopOfTheirRestPose) {
  // The second argument has the rig built under the model; tests that read no bones leave it out.
  Make("Pose", true);
  Step(0.25f);
  EXPECT_TRUE(SameRotation(Bone("Hand_L")->localRotation(), EulerDegrees(Vec3(10, 20, 30))));
  // The hand rests at (-0.4, 0, 0), so the clip has added (-0.1, 0.05, 0) to the rest offset
  // instead of replacing it.
  EXPECT_TRUE(Near(Bone("Hand_L")->localPosition(), Vec3(-0.5f, 0.05f, 0)));
  EXPECT_TRUE(SameRotation(Bone("Spine")->localRotation(), EulerDegrees(Vec3(0, 15, 0))));
  // Not keyed by the clip: left at rest.
  EXPECT_TRUE(SameRotation(Bone("Hand_R")->localRotation(), platform::Identity()));
  EXPECT_TRUE(Near(Bone("Hand_R")->localPosition(), Vec3(0.4f, 0, 0)));
}

// A reflection in x = 0 keeps the turn about x and reverses those about y and z, so (10, 20, 30)
// becomes (10, -20, -30).
TEST_F(PoseTest, MirroringSwapsLeftAndRightBonesAndReflectsTheirPose) {
  Make("Pose", true);
  animator->SetBool("Mirror", true);
  Step(0.25f);
  // The left hand's keys now drive the right hand, reflected in the x = 0 plane.
  EXPECT_TRUE(SameRotation(Bone("Hand_R")->localRotation(), EulerDegrees(Vec3(10, -20, -30))));
  // For a position only x changes sign: the left hand's offset (-0.1, 0.05, 0) becomes (0.1, 0.05,
  // 0) and is added to the right hand's own rest of (0.4, 0, 0).
  EXPECT_TRUE(Near(Bone("Hand_R")->localPosition(), Vec3(0.5f, 0.05f, 0)));
  // The clip has no keys for the right hand, so after the swap nothing drives the left one and it
  // goes to rest.
  EXPECT_TRUE(SameRotation(Bone("Hand_L")->localRotation(), platform::Identity()));
  EXPECT_TRUE(Near(Bone("Hand_L")->localPosition(), Vec3(-0.4f, 0, 0)));
  // A bone on the middle line has no partner: it keeps its own keys, reflected.
  EXPECT_TRUE(SameRotation(Bone("Spine")->localRotation(), EulerDegrees(Vec3(0, -15, 0))));
  // And back: the right hand returns to rest.
  animator->SetBool("Mirror", false);
  Step(0.25f);
  EXPECT_TRUE(SameRotation(Bone("Hand_R")->localRotation(), platform::Identity()));
  EXPECT_TRUE(SameRotation(Bone("Hand_L")->localRotation(), EulerDegrees(Vec3(10, 20, 30))));
}

struct WeightCase {
  float weight;
  float angle;  // of the upper layer's hand raise (90 at full weight)
};

class LayerWeightTest : public PoseTest, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(LayerWeightTest, ALayersWeightScalesItsPose) {
  Make("Pose", true);
  // The layer is looked up by name in the loaded controller, so this comes after Make, and before
  // the step that blends the pose.
  animator->SetLayerWeight(animator->GetLayerIndex("Upper"), GetParam().weight);
  Step(0.25f);
  // The weight scales the turn away from rest: 0.5 of 90 degrees gives 45, and 0 leaves the hand
  // where it rests.
  EXPECT_TRUE(SameRotation(Bone("Hand_R")->localRotation(), EulerDegrees(Vec3(GetParam().angle, 0, 0))));
  // The base layer's bones are untouched by the upper layer.
  EXPECT_TRUE(SameRotation(Bone("Hand_L")->localRotation(), EulerDegrees(Vec3(10, 20, 30))));
}

// Test names may hold only letters, digits and underscores, so a weight such as 0.5 cannot go in
// as it stands.
INSTANTIATE_TEST_SUITE_P(Weights, LayerWeightTest,
                         ::testing::Values(WeightCase{0.0f, 0.0f}, WeightCase{0.5f, 45.0f}, WeightCase{1.0f, 90.0f}),
                         [](const auto& info) { return "Weight" + testsupport::Decimal(info.param.weight); });

struct RootCase {
  const char* name;
  float yaw;
  bool mirror;
  bool apply;
  // Counted from the moment Lunge is entered. Keep to multiples of 0.25, since the step count is
  // cut to a whole number: 0.6 would play only two steps.
  float seconds;
  Vec3 start;
  Vec3 expected;
};

class RootMotionTest : public PoseTest, public ::testing::WithParamInterface<RootCase> {};

TEST_P(RootMotionTest, RootMotionMovesTheModelsLocalPosition) {
  const RootCase& c = GetParam();
  Make("Pose");
  // Set before the state begins, because its motion is added to where the model stands then: from
  // x = 1, half the clip ends at 1.25.
  model->transform()->SetLocalPosition(c.start);
  // The motion follows the model's facing: a yaw of 180 turns (0.25, 0, 0.5) into (-0.25, 0,
  // -0.5).
  model->transform()->SetLocalEulerAngles(Vec3(0, c.yaw, 0));
  animator->applyRootMotion = c.apply;
  animator->SetBool("Mirror", c.mirror);
  animator->SetTrigger("Lunge");
  Step(0.25f);  // Lunge starts at the end of this step
  ASSERT_EQ(state(), "Lunge");
  // 0.5 s gives two steps, half the clip. 2 s gives eight, well past its end, where the motion
  // must stay at the full (0.5, 0, 1).
  Step(0.25f, static_cast<int>(c.seconds / 0.25f));
  EXPECT_TRUE(Near(model->transform()->localPosition(), c.expected));
  // The motion goes to the model's transform; the root object stays put.
  EXPECT_TRUE(Near(root->transform()->localPosition(), Vec3(0)));
}

// The clip moves 0.5 to the model's right (+x) and 1 forward (+z) over 1 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, RootMotionTest,
    ::testing::Values(RootCase{"Halfway", 0, false, true, 0.5f, Vec3(0), Vec3(0.25f, 0, 0.5f)},
                      RootCase{"FromWhereTheStateStarted", 0, false, true, 0.5f, Vec3(1, 0, 0), Vec3(1.25f, 0, 0.5f)},
                      RootCase{"FacingBack", 180, false, true, 0.5f, Vec3(0), Vec3(-0.25f, 0, -0.5f)},
                      RootCase{"Mirrored", 0, true, true, 0.5f, Vec3(0), Vec3(-0.25f, 0, 0.5f)},
                      RootCase{"StopsAtTheEnd", 0, false, true, 2.0f, Vec3(0), Vec3(0.5f, 0, 1)},
                      RootCase{"Off", 0, false, false, 0.5f, Vec3(0), Vec3(0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoseTest, CodeThatTakesRootMotionEachFrameGetsTheWholeTrackOnce) {
  Make("Pose");
  animator->SetTrigger("Lunge");
  Step(0.25f);
  Vec3 moved(0.0f);
  // Ten steps of 0.125 s last 1.25 s, longer than the 1 s clip, so motion added after the end
  // would show in the sum.
  for (int i = 0; i < 10; ++i) {
    Step(0.125f);
    moved += model->transform()->localPosition();
    // Puts the model back at zero once its motion is taken. The next step must add only its own
    // share; if it placed the model by the whole distance since the state began, the sum would be
    // far too large.
    model->transform()->SetLocalPosition(Vec3(0));
  }
  EXPECT_TRUE(Near(moved, Vec3(0.5f, 0, 1)));
}

TEST_F(PoseTest, UiTracksDriveTheObjectsOwnTransformAndAlpha) {
  Make("Ui");
  auto* alpha = model->AddComponent<Alpha>();
  model->transform()->SetLocalPosition(Vec3(5, 0, 0));
  // A rest scale other than 1 tells a track that multiplies from one that replaces, which would
  // give 1.5 here and not 3.
  model->transform()->SetLocalScale(Vec3(2, 2, 2));
  Step(0.5f);
  EXPECT_FLOAT_EQ(alpha->alpha, 0.5f);
  EXPECT_TRUE(Near(model->transform()->localScale(), Vec3(3, 3, 2)));  // rest x 1.5
  // Position is added to rest, not multiplied: x keeps its 5 while the track lifts y.
  EXPECT_TRUE(Near(model->transform()->localPosition(), Vec3(5, 5, 0)));
  Step(1.0f);
  EXPECT_FLOAT_EQ(alpha->alpha, 1.0f);
  // At 1.5 s in total the factor is 2 in x and y, and z still has its rest scale.
  EXPECT_TRUE(Near(model->transform()->localScale(), Vec3(4, 4, 2)));
}

TEST_F(PoseTest, BuildRigMakesTheBoneTreeOnceWithItsRestOffsets) {
  Make("Pose", true);
  platform::BuildRig(model, "anim/rig/Small");  // a second time changes nothing
  ASSERT_NE(Bone("Hand_R"), nullptr);
  EXPECT_EQ(Bone("Hand_R")->parent(), Bone("Spine"));
  EXPECT_EQ(Bone("WeaponHolder_R")->parent(), Bone("Hand_R"));
  EXPECT_TRUE(Near(Bone("Hips")->localPosition(), Vec3(0, 1, 0)));
  // A world position adds up the offsets along the chain: Hips brings y = 1 and Hand_R brings x =
  // 0.4.
  EXPECT_TRUE(Near(Bone("WeaponHolder_R")->position(), Vec3(0.4f, 1.1f, 0)));
  // Lookups by name would still pass if the second BuildRig had added another set of bones; the
  // child counts would not.
  EXPECT_EQ(model->transform()->childCount(), 1);
  EXPECT_EQ(Bone("Spine")->childCount(), 2);
}

TEST(HumanoidRig, HasTheBonesAndHoldersFightersUseAndIsSymmetric) {
  testsupport::TestWorld world;  // the project's own assets
  platform::GameObject* model = world.scene().CreateGameObject("Model");
  Transform* hips = platform::BuildRig(model, "anim/rig/Humanoid");
  // Asserted, because the next line uses the pointer.
  ASSERT_NE(hips, nullptr);
  EXPECT_EQ(hips->gameObject()->name, "Hips");
  const char* bones[] = {"Hips",       "Spine",      "Chest",          "Neck",          "Head",
                         "UpperArm_L", "UpperArm_R", "LowerArm_L",     "LowerArm_R",    "Hand_L",
                         "Hand_R",     "UpperLeg_L", "UpperLeg_R",     "LowerLeg_L",    "LowerLeg_R",
                         "Foot_L",     "Foot_R",     "WeaponHolder_L", "WeaponHolder_R"};
  for (const char* b : bones) EXPECT_NE(model->transform()->FindDeep(b), nullptr) << b;
  EXPECT_EQ(model->transform()->FindDeep("WeaponHolder_R")->parent()->gameObject()->name, "Hand_R");
  for (const char* side : {"UpperArm", "LowerArm", "Hand", "UpperLeg", "LowerLeg", "Foot", "WeaponHolder"}) {
    // World positions take in the offsets of the parents too, so a lopsided bone higher up the arm
    // or leg also shows here.
    const Vec3 l = model->transform()->FindDeep(std::string(side) + "_L")->position();
    const Vec3 r = model->transform()->FindDeep(std::string(side) + "_R")->position();
    // Mirror images differ only in the sign of x. Bones on the middle line have no partner and are
    // not in this list.
    EXPECT_TRUE(Near(l, Vec3(-r.x, r.y, r.z))) << side;
  }
}
