// A button's ring joins the disc under it in one pass only where the picture cannot change:
// the same centre and size, a whole disc that reaches as far, and nothing drawn between them
// outside the ring's clear middle.
#include "UiFixture.h"
#include "support/CaseName.h"

#include <ostream>
#include <string>

#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiRoundStack.h"

namespace uitest {
namespace {

using platform::SpriteAtlas;
using platform::UiTexture;

struct StackCase {
  std::string name;
  std::string under;  // sprite of the button
  Vec2 ringSize;      // the ring's size inset from the button's (0: the same)
  Vec2 ringOffset;    // and where it sits from the button's centre
  std::string icon;   // drawn between them, "" for none
  Vec2 iconSize;      // inset from the button's
  bool joins;
};

void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }

class RoundStack : public UiFixture, public ::testing::WithParamInterface<StackCase> {};

TEST_P(RoundStack, TheRingJoinsTheDiscOnlyWhereNothingChanges) {
  const StackCase& c = GetParam();
  platform::GameObject* button = Element("Button", NewCanvas(), {0.5f, 0.5f}, {0, 0}, {170, 170});
  auto* disc = button->AddComponent<platform::Image>();
  disc->sprite = {c.under};
  disc->color = {1.0f, 0.55f, 0.1f, 0.8f};
  if (!c.icon.empty()) {
    platform::GameObject* icon = button->scene()->CreateGameObject("Icon", button->transform());
    icon->AddComponent<platform::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, Vec2(170) + c.iconSize);
    icon->AddComponent<platform::Image>()->sprite = {c.icon};
  }
  platform::GameObject* ringObject = button->scene()->CreateGameObject("Ring", button->transform());
  ringObject->AddComponent<platform::RectTransform>()->Place({0.5f, 0.5f}, c.ringOffset, Vec2(170) + c.ringSize);
  auto* ring = ringObject->AddComponent<platform::Image>();
  ring->sprite = {"Ring"};
  ring->color = {0.1f, 0.1f, 0.2f, 0.5f};

  platform::UiMesh mesh;
  ui().BuildMesh(mesh);
  const platform::UiMesh before = mesh;
  platform::UiRoundStack::Stack(mesh, SpriteAtlas::Get().shapeScale(), SpriteAtlas::kShapeTexel);

  // The disc's triangles first, untouched but for the ring they may now carry.
  const platform::UiVertex& first = mesh.vertices.front();
  ASSERT_EQ(first.color, before.vertices.front().color);
  if (c.joins) {
    EXPECT_EQ(first.over, platform::Vec4(0.1f, 0.1f, 0.2f, 0.5f));
    EXPECT_EQ(first.overShape, SpriteAtlas::Get().Find("Ring")->round);
    for (const platform::UiVertex& v : mesh.vertices) {
      EXPECT_NE(v.color, platform::Vec4(0.1f, 0.1f, 0.2f, 0.5f)) << "the ring is still drawn on its own";
    }
    EXPECT_LT(mesh.vertices.size(), before.vertices.size());
  } else {
    EXPECT_EQ(first.over.a, 0.0f);
    EXPECT_EQ(mesh.vertices.size(), before.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) EXPECT_EQ(mesh.vertices[i].position, before.vertices[i].position);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, RoundStack,
    ::testing::Values(StackCase{"a plain button", "Circle", {0, 0}, {0, 0}, "", {0, 0}, true},
                      StackCase{"an icon inside the ring", "Circle", {0, 0}, {0, 0}, "Fist", {-60, -60}, true},
                      StackCase{"an icon reaching under the ring", "Circle", {0, 0}, {0, 0}, "Fist", {0, 0}, false},
                      StackCase{"a smaller ring", "Circle", {-40, -40}, {0, 0}, "", {0, 0}, false},
                      StackCase{"a ring off the centre", "Circle", {0, 0}, {3, 0}, "", {0, 0}, false},
                      StackCase{"a ring over a ring", "Ring", {0, 0}, {0, 0}, "", {0, 0}, false},
                      StackCase{"a ring over a textured sprite", "Knob", {0, 0}, {0, 0}, "", {0, 0}, false}),
    testsupport::ByName{});

}  // namespace
}  // namespace uitest
