// MeshRenderer placement and shine, and the names templates use for the render and UI types.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "platform/assets/AssetError.h"
#include "platform/assets/FactoryRegistry.h"
#include "platform/core/Scene.h"
#include "platform/host/EngineTypes.h"
#include "platform/render/MeshRenderer.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"

namespace {

using platform::Vec3;

// Checks how a mesh component turns its fields into a model matrix and an emission value, and how
// template JSON reaches those fields. The first two tests set the fields directly and read the
// results back. The others go through the component registry, which RegisterEngineTypes fills
// before Find is asked for an entry; the entry then creates a component and decodes JSON into it.
TEST(MeshRenderer, TheUnitShapeIsScaledToItsSizeAroundItsOffset) {
  testsupport::TestWorld world;
  platform::GameObject* o = world.scene().CreateGameObject("Crate");
  o->transform()->SetPosition({1, 0, 4});
  o->transform()->SetLocalScale(Vec3(2.0f));
  auto* m = o->AddComponent<platform::MeshRenderer>();
  m->size = {1.0f, 0.5f, 0.8f};
  m->offset = {0, 0.25f, 0};
  const platform::Mat4 model = m->ModelMatrix();
  // The unit box's top corner lands at the object's scaled offset plus half the size.
  const Vec3 corner = Vec3(model * platform::Vec4(0.5f, 0.5f, 0.5f, 1.0f));
  // Before the object's transform the corner is at (0.5, 0.5, 0.4), the offset plus half the size.
  // The scale of 2 makes that (1, 1, 0.8), and the position moves it to (2, 1, 4.8).
  EXPECT_FLOAT_EQ(corner.x, 1 + 2 * 0.5f);
  EXPECT_FLOAT_EQ(corner.y, 2 * (0.25f + 0.25f));
  EXPECT_FLOAT_EQ(corner.z, 4 + 2 * 0.4f);
  // A sphere keeps its round shape: its diameter is size.x on every axis.
  m->shape = platform::MeshShape::Sphere;
  // size.y is still 0.5, so a sphere squashed by it would end at 1.0; with size.x as the height
  // the top is at 1.5.
  const Vec3 top = Vec3(m->ModelMatrix() * platform::Vec4(0, 0.5f, 0, 1));
  EXPECT_FLOAT_EQ(top.y, 2 * (0.25f + 0.5f));
}

TEST(MeshRenderer, ShinePulsesBetweenItsEmissionAndTheShineAboveIt) {
  platform::MeshRenderer m;
  m.emission = 0.1f;
  EXPECT_FLOAT_EQ(m.EmissionAt(0.3f), 0.1f);
  m.shine = 0.6f;
  // Both start beyond the opposite end of the expected range, so the samples have to move them.
  float lo = 1, hi = 0;
  for (float t = 0; t < 1.0f; t += 0.01f) {
    lo = std::min(lo, m.EmissionAt(t));
    hi = std::max(hi, m.EmissionAt(t));
  }
  EXPECT_NEAR(lo, 0.1f, 0.01f);
  EXPECT_NEAR(hi, 0.7f, 0.01f);
  EXPECT_NEAR(m.EmissionAt(0.0f), m.EmissionAt(0.5f), 1e-4f);  // twice a second
}

class RegisteredName : public ::testing::TestWithParam<const char*> {};

TEST_P(RegisteredName, IsKnownToTemplates) {
  // Each case registers the types again, so repeated calls within one process have to work.
  platform::RegisterEngineTypes();
  EXPECT_NE(platform::ComponentRegistry::Find(GetParam()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Types, RegisteredName,
                         ::testing::Values("Camera", "MeshRenderer", "FighterLook", "BlobShadow", "ParticleBurst",
                                           "StreetBackdrop", "Canvas", "RectTransform", "Image", "Text", "Button",
                                           "CanvasGroup", "InputField", "TouchButton", "TouchJoystick"),
                         [](const auto& info) { return testsupport::Identifier(info.param); });

TEST(MeshRenderer, TemplateFieldsAreCheckedByName) {
  platform::RegisterEngineTypes();
  const auto* info = platform::ComponentRegistry::Find("MeshRenderer");
  ASSERT_NE(info, nullptr);
  auto component = info->create();
  platform::DecodeContext ctx("templates/items/Bat.json", nullptr);
  info->decode(platform::Json::parse(R"({"shape": "Cylinder", "size": [0.1, 0.9, 0.1], "shine": 0.5})"), *component,
               ctx);
  // The cast relies on the entry found under this name creating a MeshRenderer.
  auto* m = static_cast<platform::MeshRenderer*>(component.get());
  EXPECT_EQ(m->shape, platform::MeshShape::Cylinder);
  EXPECT_FLOAT_EQ(m->shine, 0.5f);
  // An unknown shape and an unknown field name both throw, so a misspelt template gives an error
  // instead of quietly leaving the field as it was.
  EXPECT_THROW(info->decode(platform::Json::parse(R"({"shape": "Cone"})"), *component, ctx), platform::AssetError);
  EXPECT_THROW(info->decode(platform::Json::parse(R"({"colour": "#ffffff"})"), *component, ctx), platform::AssetError);
}

}  // namespace
