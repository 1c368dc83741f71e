// The vinyl-toy figures: parts follow the rig's bones, proportions differ for female
// fighters, hidden bones hide their parts, and without a rig the figure stands in its rest pose.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/FighterFigure.h"
#include "platform/render/FighterLook.h"
#include "platform/render/FigurePart.h"
#include "support/TestWorld.h"

namespace {

using platform::FigurePart;
using platform::HumanoidBone;
using platform::Vec3;

// Returns the nth part of that name in list order, or null when there are too few. The pointer
// goes into the caller's vector, so a vector whose parts are read afterwards has to be kept in a
// variable.
const FigurePart* Find(const std::vector<FigurePart>& parts, std::string_view name, int nth = 0) {
  for (const FigurePart& p : parts) {
    // The count drops only on a name match, because && stops early. With nth = 1 the first "Hand"
    // fails the test and lowers nth to 0, and the second is returned.
    if (p.name == name && nth-- == 0) return &p;
  }
  return nullptr;
}

class FighterLookTest : public ::testing::Test {
 protected:
  // A model with the rig at the rest pose, bones parented as the rig builder does.
  platform::FighterLook* Rigged(bool female) {
    platform::GameObject* model = world.scene().CreateGameObject("Model");
    platform::Transform* hips = nullptr;
    // Bone 0 has to come first, since it becomes the parent of all the others. The rest hang flat
    // from it, so moving an arm bone leaves the other bones where they are.
    for (size_t i = 0; i < platform::kHumanoidBoneNames.size(); ++i) {
      platform::GameObject* bone = world.scene().CreateGameObject(std::string(platform::kHumanoidBoneNames[i]),
                                                                  i == 0 ? model->transform() : hips);
      if (i == 0) hips = bone->transform();
      // Set in world space after parenting. The model stands at the origin unturned, so the rest
      // joint needs no conversion.
      bone->transform()->SetPosition(platform::FighterFigure::RestJoint(static_cast<HumanoidBone>(i), female));
    }
    auto* look = model->AddComponent<platform::FighterLook>();
    look->female = female;
    return look;
  }
  // The enum value is the index into the look's bones. Callers use the result unchecked, so the
  // look must come from Rigged.
  platform::Transform* Bone(platform::FighterLook* look, HumanoidBone b) {
    return look->bones()[static_cast<size_t>(b)];
  }
  testsupport::TestWorld world;
};

TEST_F(FighterLookTest, HandsAndShoesFollowTheirBones) {
  platform::FighterLook* look = Rigged(false);
  Bone(look, HumanoidBone::Hand_R)->SetPosition({0.6f, 1.5f, 0.4f});  // a punch
  Bone(look, HumanoidBone::LowerArm_R)->SetPosition({0.45f, 1.45f, 0.2f});
  const auto parts = look->Parts();
  const FigurePart* hand = nullptr;
  // Both hands share one name, so the side is told by the sign of x, which does not depend on the
  // order of the parts.
  for (const FigurePart& p : parts) {
    if (p.name == "Hand" && p.center().x > 0) hand = &p;
  }
  ASSERT_NE(hand, nullptr);
  // The fist sits just past the wrist, along the forearm.
  EXPECT_LT(glm::distance(hand->center(), Vec3(0.6f, 1.5f, 0.4f)), 0.08f);
  EXPECT_GT(hand->center().z, 0.4f);
  const FigurePart* forearm = nullptr;
  for (const FigurePart& p : parts) {
    if (p.name == "LowerArm" && p.center().x > 0) forearm = &p;
  }
  // The expected centre is the midpoint of elbow and wrist: x (0.45 + 0.6) / 2 = 0.525, y 1.475, z
  // 0.3.
  ASSERT_NE(forearm, nullptr);
  // The forearm capsule runs from elbow to wrist.
  EXPECT_LT(glm::distance(forearm->center(), Vec3(0.525f, 1.475f, 0.3f)), 1e-4f);
  // Column 1 of the matrix is the capsule's long axis; normalizing removes any scale in it.
  const Vec3 axis = glm::normalize(Vec3(forearm->transform[1]));
  // Wrist minus elbow is (0.15, 0.05, 0.2). The absolute value accepts an axis pointing either
  // way, and 0.999 allows about 2.5 degrees.
  EXPECT_GT(std::abs(glm::dot(axis, glm::normalize(Vec3(0.15f, 0.05f, 0.2f)))), 0.999f);
}

TEST_F(FighterLookTest, FemaleFiguresHaveNarrowerShouldersAndWiderHips) {
  const auto male = Rigged(false)->Parts();
  const auto female = Rigged(true)->Parts();
  EXPECT_LT(Find(female, "Chest")->size.x, Find(male, "Chest")->size.x);
  EXPECT_LT(Find(female, "Waist")->size.x, Find(male, "Waist")->size.x);
  EXPECT_GT(Find(female, "Pelvis")->size.x, Find(male, "Pelvis")->size.x);
  EXPECT_LT(Find(female, "UpperArm")->size.x, Find(male, "UpperArm")->size.x);
}

TEST_F(FighterLookTest, PaletteColoursGoToTheirParts) {
  platform::FighterLook* look = Rigged(false);
  look->top = {1, 0, 0, 1};
  look->bottom = {0, 0, 1, 1};
  look->shoes = {0, 1, 0, 1};
  // With gloves on, the hands are expected in the accent colour instead of the skin's.
  look->gloves = true;
  look->accent = {1, 1, 0, 1};
  const auto parts = look->Parts();
  EXPECT_EQ(Find(parts, "Chest")->color, look->top);
  EXPECT_EQ(Find(parts, "UpperLeg")->color, look->bottom);
  EXPECT_EQ(Find(parts, "Shoe")->color, look->shoes);
  EXPECT_EQ(Find(parts, "Hand")->color, look->accent);
  EXPECT_EQ(Find(parts, "Head")->color, look->skin);
}

TEST_F(FighterLookTest, HairStylesChangeTheHairParts) {
  platform::FighterLook* look = Rigged(true);
  look->hairStyle = platform::HairStyle::Bald;
  // The temporary list dies with this statement, which is fine for a null check; the ponytail's
  // parts are read later and so are kept.
  EXPECT_EQ(Find(look->Parts(), "HairCap"), nullptr);
  look->hairStyle = platform::HairStyle::Ponytail;
  const auto parts = look->Parts();
  ASSERT_NE(Find(parts, "Ponytail"), nullptr);
  // The ponytail hangs behind the head (the figure faces +z).
  EXPECT_LT(Find(parts, "Ponytail")->center().z, Find(parts, "Head")->center().z);
}

TEST_F(FighterLookTest, AHiddenBoneHidesItsParts) {
  platform::FighterLook* look = Rigged(false);
  const size_t all = look->Parts().size();
  // Only the head bone is switched off, yet the eyes must go with it while the chest stays.
  Bone(look, HumanoidBone::Head)->gameObject()->SetActive(false);
  const auto parts = look->Parts();
  EXPECT_EQ(Find(parts, "Head"), nullptr);
  EXPECT_EQ(Find(parts, "Eye"), nullptr);
  EXPECT_NE(Find(parts, "Chest"), nullptr);
  EXPECT_LT(parts.size(), all);
}

TEST_F(FighterLookTest, WithoutARigTheFigureStandsInItsRestPoseWhereTheModelIs) {
  platform::GameObject* model = world.scene().CreateGameObject("Model");
  model->transform()->SetPosition({0, 0, 5});
  model->transform()->SetLocalScale(Vec3(1.5f));  // a boss
  auto* look = model->AddComponent<platform::FighterLook>();
  const auto parts = look->Parts();
  const FigurePart* head = Find(parts, "Head");
  ASSERT_NE(head, nullptr);
  // The model's own position is not scaled, only the offsets within the figure are.
  EXPECT_NEAR(head->center().z, 5.0f + 0.015f, 0.01f);
  EXPECT_NEAR(head->center().y, 1.5f * 1.69f, 0.05f);
  // Parts scale with the model.
  EXPECT_NEAR(head->size.x, 1.5f * 0.27f, 1e-4f);
  // Compares centres, not bottom edges. The head found above proves the list is not empty, so the
  // result can be dereferenced.
  const auto lowest = std::min_element(parts.begin(), parts.end(),
                                       [](const auto& a, const auto& b) { return a.center().y < b.center().y; });
  EXPECT_EQ(lowest->name, "Shoe");
  EXPECT_NEAR(lowest->center().y, 1.5f * (0.09f - 0.035f), 0.01f);
}

}  // namespace
