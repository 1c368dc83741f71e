// A fighter baked into one mesh: every part's vertices, moved by that part's matrix, land on
// that part in its colour; outlined parts come first; and the mesh is baked again exactly
// when what it holds changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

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

// About the size the follow camera shows a fighter at, in pixels a metre.
constexpr float kFightScale = 75.0f;

platform::Transform* Bone(platform::FighterLook* look, HumanoidBone b) { return look->bones()[static_cast<size_t>(b)]; }

TEST(FigureMesh, EachPartsVerticesLandOnThatPartInItsColour) {
  testsupport::TestWorld world;
  platform::FighterLook* look = Rigged(world);
  Bone(look, HumanoidBone::LowerArm_R)->SetPosition({1.3f, 1.4f, 4.3f});  // a bent arm
  const std::vector<FigurePart> parts = look->Parts();
  const FigureMesh baked = FigureMesh::Bake(parts, kFightScale);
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
  const FigureMesh baked = FigureMesh::Bake(parts, kFightScale);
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
  const auto before = FigureMesh::KeyOf(look->Parts(), kFightScale);
  GetParam().change(look);
  EXPECT_EQ(FigureMesh::KeyOf(look->Parts(), kFightScale) != before, GetParam().bakesAgain);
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

// The cut follows the figure's size on screen: its edges sink no more than 0.6 of a pixel
// below the true curve at their middle, and a figure far away is cut coarser than one close up.
class FigureCut : public ::testing::TestWithParam<float> {};

TEST_P(FigureCut, TheHeadsEdgesStayCloseToItsCurve) {
  testsupport::TestWorld world;
  const std::vector<FigurePart> parts = Rigged(world)->Parts();
  const float scale = GetParam();
  const FigureMesh baked = FigureMesh::Bake(parts, scale);
  std::vector<platform::Mat4> matrices;
  baked.PartMatrices(parts, matrices);
  const auto head = std::find_if(parts.begin(), parts.end(), [](const FigurePart& p) { return p.name == "Head"; });
  ASSERT_NE(head, parts.end());
  const float radius = 0.5f * head->size.x;
  float worst = 0.0f;
  int faces = 0;
  for (size_t i = 0; i < baked.mesh.indices.size(); i += 3) {
    const auto slot = static_cast<size_t>(baked.mesh.vertices[baked.mesh.indices[i]].part);
    if (parts[static_cast<size_t>(baked.order[slot])].name != "Head") continue;
    Vec3 corner[3];
    for (size_t k = 0; k < 3; ++k) {
      const platform::Vertex& v = baked.mesh.vertices[baked.mesh.indices[i + k]];
      corner[k] = Vec3(matrices[slot] * platform::Vec4(v.position, 1.0f));
    }
    for (size_t k = 0; k < 3; ++k) {
      const Vec3 middle = 0.5f * (corner[k] + corner[(k + 1) % 3]);
      worst = std::max(worst, (radius - glm::distance(middle, head->center())) * scale);
    }
    ++faces;
  }
  ASSERT_GT(faces, 0);
  EXPECT_LE(worst, 0.601f) << faces << " faces";
}

// Limbs are cut by rings for their round ends and segments for their girth: every edge of every
// limb stays as close to the limb's true round surface.
TEST_P(FigureCut, EveryLimbsEdgesStayCloseToItsCurve) {
  testsupport::TestWorld world;
  platform::FighterLook* look = Rigged(world);
  Bone(look, HumanoidBone::LowerArm_R)->SetPosition({1.3f, 1.4f, 4.3f});  // a bent arm
  const std::vector<FigurePart> parts = look->Parts();
  const float scale = GetParam();
  const FigureMesh baked = FigureMesh::Bake(parts, scale);
  std::vector<platform::Mat4> matrices;
  baked.PartMatrices(parts, matrices);
  std::vector<float> worst(parts.size(), 0.0f);
  int limbs = 0;
  for (size_t i = 0; i < baked.mesh.indices.size(); i += 3) {
    const auto slot = static_cast<size_t>(baked.mesh.vertices[baked.mesh.indices[i]].part);
    const FigurePart& p = parts[static_cast<size_t>(baked.order[slot])];
    if (p.shape != platform::FigureShape::Capsule) continue;
    // The mesh is made at the limb's size to 5 mm.
    const float radius = 0.5f * std::round(p.size.x * 200.0f) / 200.0f;
    const float reach = std::max(0.5f * std::round(p.size.y * 200.0f) / 200.0f - radius, 0.0f);
    const Vec3 axis = glm::normalize(Vec3(p.transform[1]));
    const auto sink = [&](const Vec3& q) {
      const float along = std::clamp(glm::dot(q - p.center(), axis), -reach, reach);
      return radius - glm::distance(q, p.center() + along * axis);
    };
    Vec3 corner[3];
    for (size_t k = 0; k < 3; ++k) {
      const platform::Vertex& v = baked.mesh.vertices[baked.mesh.indices[i + k]];
      corner[k] = Vec3(matrices[slot] * platform::Vec4(v.position, 1.0f));
    }
    for (size_t k = 0; k < 3; ++k) {
      worst[slot] = std::max(worst[slot], sink(0.5f * (corner[k] + corner[(k + 1) % 3])) * scale);
    }
    ++limbs;
  }
  ASSERT_GT(limbs, 0);
  for (size_t slot = 0; slot < parts.size(); ++slot) {
    EXPECT_LE(worst[slot], 0.601f) << parts[static_cast<size_t>(baked.order[slot])].name;
  }
}

TEST(FigureMesh, AFigureFarAwayIsCutCoarser) {
  testsupport::TestWorld world;
  const std::vector<FigurePart> parts = Rigged(world)->Parts();
  const auto triangles = [&](float scale) { return FigureMesh::Bake(parts, scale).mesh.indices.size() / 3; };
  EXPECT_LT(triangles(15.0f), triangles(kFightScale));
  EXPECT_LT(triangles(kFightScale), triangles(400.0f));
  // No finer than the finest cut, however close.
  EXPECT_EQ(triangles(2000.0f), triangles(20000.0f));
  // So is each kind of round part on its own.
  for (const auto shape :
       {platform::FigureShape::Sphere, platform::FigureShape::Capsule, platform::FigureShape::RoundedBox}) {
    std::vector<FigurePart> some;
    std::copy_if(parts.begin(), parts.end(), std::back_inserter(some),
                 [&](const FigurePart& p) { return p.shape == shape; });
    ASSERT_FALSE(some.empty());
    const auto cut = [&](float scale) { return FigureMesh::Bake(some, scale).mesh.indices.size(); };
    EXPECT_LT(cut(15.0f), cut(kFightScale)) << static_cast<int>(shape);
    EXPECT_LT(cut(kFightScale), cut(400.0f)) << static_cast<int>(shape);
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, FigureCut, ::testing::Values(10.0f, 40.0f, kFightScale, 120.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                           return std::to_string(static_cast<int>(info.param)) + "PixelsAMetre";
                         });

}  // namespace
