// A fighter baked into one mesh: every part's vertices, moved by that part's matrix, land on
// that part in its colour; outlined parts come first; and the mesh is baked again exactly
// when what it holds changes.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Scene.h"
#include "platform/render/FighterFigure.h"
#include "platform/render/FighterLook.h"
#include "platform/render/FigureMesh.h"
#include "support/TestWorld.h"

namespace {

using platform::FigureMesh;
using platform::FigurePart;
using platform::HumanoidBone;
using platform::Vec3;

// A model with the rig at the rest pose, bones parented as the rig builder does, away from
// the origin and turned, so that part matrices are no identity.
platform::FighterLook* Rigged(testsupport::TestWorld& world) {
  platform::GameObject* model = world.scene().CreateGameObject("Model");
  model->transform()->SetPosition({1.0f, 0.0f, 4.0f});
  model->transform()->SetRotation(platform::EulerDegrees({0.0f, 70.0f, 0.0f}));
  platform::Transform* hips = nullptr;
  for (size_t i = 0; i < platform::kHumanoidBoneNames.size(); ++i) {
    platform::GameObject* bone = world.scene().CreateGameObject(std::string(platform::kHumanoidBoneNames[i]),
                                                                i == 0 ? model->transform() : hips);
    if (i == 0) hips = bone->transform();
    bone->transform()->SetPosition(
        model->transform()->TransformPoint(platform::FighterFigure::RestJoint(static_cast<HumanoidBone>(i), false)));
  }
  auto* look = model->AddComponent<platform::FighterLook>();
  look->gloves = true;
  look->beard = true;
  return look;
}

platform::Transform* Bone(platform::FighterLook* look, HumanoidBone b) { return look->bones()[static_cast<size_t>(b)]; }

TEST(FigureMesh, EachPartsVerticesLandOnThatPartInItsColour) {
  testsupport::TestWorld world;
  platform::FighterLook* look = Rigged(world);
  Bone(look, HumanoidBone::LowerArm_R)->SetPosition({1.3f, 1.4f, 4.3f});  // a bent arm
  const std::vector<FigurePart> parts = look->Parts();
  const FigureMesh baked = FigureMesh::Bake(parts);
  std::vector<platform::Mat4> matrices;
  baked.PartMatrices(parts, matrices);
  ASSERT_EQ(matrices.size(), parts.size());
  std::vector<float> farthest(parts.size(), 0.0f);
  for (const platform::Vertex& v : baked.mesh.vertices) {
    const auto slot = static_cast<size_t>(v.part);
    ASSERT_LT(slot, parts.size());
    const FigurePart& p = parts[static_cast<size_t>(baked.order[slot])];
    const Vec3 world = Vec3(matrices[slot] * platform::Vec4(v.position, 1.0f));
    const float d = glm::distance(world, p.center());
    // Within the part's reach (capsule lengths are rounded to 5 mm).
    ASSERT_LE(d, 0.5f * glm::length(p.size) + 0.005f) << p.name;
    farthest[slot] = std::max(farthest[slot], d);
    ASSERT_EQ(Vec3(v.color), Vec3(p.color.r, p.color.g, p.color.b)) << p.name;
  }
  for (size_t slot = 0; slot < parts.size(); ++slot) {
    const FigurePart& p = parts[static_cast<size_t>(baked.order[slot])];
    // The solid fills out its size (not a point, not another part's shape).
    EXPECT_GE(farthest[slot], 0.5f * std::max({p.size.x, p.size.y, p.size.z}) - 0.005f) << p.name;
  }
}

TEST(FigureMesh, TheOutlinePassDrawsExactlyTheOutlinedParts) {
  testsupport::TestWorld world;
  const std::vector<FigurePart> parts = Rigged(world)->Parts();
  const FigureMesh baked = FigureMesh::Bake(parts);
  int plainParts = 0;
  for (const FigurePart& p : parts) plainParts += p.outline ? 0 : 1;
  ASSERT_GT(plainParts, 0) << "the face marks draw no outline";
  for (size_t i = 0; i < baked.mesh.indices.size(); ++i) {
    const auto slot = static_cast<size_t>(baked.mesh.vertices[baked.mesh.indices[i]].part);
    const bool outlined = parts[static_cast<size_t>(baked.order[slot])].outline;
    ASSERT_EQ(outlined, static_cast<int>(i) < baked.outlineIndexCount) << "index " << i;
  }
}

struct KeyCase {
  const char* name;
  std::function<void(platform::FighterLook*)> change;
  bool bakesAgain;
};

class FigureKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(FigureKey, BakesAgainOnlyWhenTheMeshWouldDiffer) {
  testsupport::TestWorld world;
  platform::FighterLook* look = Rigged(world);
  const auto before = FigureMesh::KeyOf(look->Parts());
  GetParam().change(look);
  EXPECT_EQ(FigureMesh::KeyOf(look->Parts()) != before, GetParam().bakesAgain);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FigureKey,
    ::testing::Values(
        KeyCase{"TheFighterWalksAndTurns",
                [](platform::FighterLook* l) {
                  l->transform()->SetPosition({3.0f, 0.0f, -2.0f});
                  l->transform()->SetRotation(platform::EulerDegrees({0.0f, -40.0f, 0.0f}));
                },
                false},
        KeyCase{"TheChestLeansBack",
                [](platform::FighterLook* l) {
                  Bone(l, HumanoidBone::Chest)->SetLocalEulerAngles({-25.0f, 0.0f, 0.0f});
                },
                false},
        KeyCase{"AForearmStretches",
                [](platform::FighterLook* l) {
                  platform::Transform* hand = Bone(l, HumanoidBone::Hand_L);
                  hand->SetPosition(hand->position() + Vec3(0.0f, -0.05f, 0.0f));
                },
                true},
        KeyCase{"TheHeadHides",
                [](platform::FighterLook* l) { Bone(l, HumanoidBone::Head)->gameObject()->SetActive(false); }, true},
        KeyCase{"TheTopChangesColour",
                [](platform::FighterLook* l) {
                  l->top = {0.2f, 0.9f, 0.3f, 1.0f};
                },
                true}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
