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

namespace uitest {
namespace {

struct LayCase {
  std::string name;
  std::string top;  // drawn right after a disc of 340
  Vec2 size;
  Vec2 offset;
  bool between;  // a text drawn between them
  bool twin;     // a second disc of the same look drawn right after the first, beside it
  bool joins;
};

void PrintTo(const LayCase& c, std::ostream* os) { *os << c.name; }

class LaySprite : public UiFixture, public ::testing::WithParamInterface<LayCase> {};

TEST_P(LaySprite, ASpriteWithinTheDiscJoinsItsPassReadingItsOwnCell) {
  const LayCase& c = GetParam();
  platform::GameObject* canvas = NewCanvas();
  platform::GameObject* shadow = Element("Shadow", canvas, {0.5f, 0.5f}, {0, 0}, {340, 340});
  auto* disc = shadow->AddComponent<platform::Image>();
  disc->sprite = {"Circle"};
  disc->color = {0, 0, 0, 0.2f};
  if (c.twin) {
    auto* twin = Element("Twin", canvas, {0.5f, 0.5f}, {340, 0}, {340, 340})->AddComponent<platform::Image>();
    twin->sprite = {"Circle"};
    twin->color = disc->color;
  }
  if (c.between) {
    auto* text = Element("Label", canvas, {0.5f, 0.5f}, {0, 0}, {200, 60})->AddComponent<platform::Text>();
    text->text = "GO";
    text->fontSize = 40;
  }
  platform::GameObject* topObject = Element("Base", canvas, {0.5f, 0.5f}, c.offset, c.size);
  auto* top = topObject->AddComponent<platform::Image>();
  top->sprite = {c.top};
  top->color = {1, 1, 1, 0.7f};

  platform::UiMesh mesh;
  ui().BuildMesh(mesh);
  const size_t before = mesh.vertices.size();
  const SpriteAtlas& atlas = SpriteAtlas::Get();
  const Vec2 cells(SpriteAtlas::kColumns, static_cast<float>(atlas.height() / SpriteAtlas::kCell));
  platform::UiRoundStack::LaySprites(mesh, atlas.shapeScale(), cells);

  const platform::UiVertex& first = mesh.vertices.front();
  if (!c.joins) {
    EXPECT_EQ(mesh.vertices.size(), before);
    EXPECT_EQ(first.mode, static_cast<float>(UiTexture::Round));
    return;
  }
  EXPECT_LT(mesh.vertices.size(), before);
  // The screen rectangle the top sprite is laid over, and its place in the atlas.
  const platform::Rect screen = ui().NodeOf(topObject)->screenRect();
  const platform::Rect uv = atlas.Find(c.top)->uv;
  for (const platform::UiVertex& v : mesh.vertices) {
    EXPECT_NE(v.color, platform::Vec4(1, 1, 1, 0.7f)) << "the sprite is still drawn on its own";
    if (v.color != first.color) continue;
    EXPECT_EQ(v.mode, static_cast<float>(UiTexture::RoundUnderSprite));
    EXPECT_EQ(v.over, platform::Vec4(1, 1, 1, 0.7f));
    const Vec2 expected = uv.min + (v.position - screen.min) / screen.size() * uv.size();
    EXPECT_NEAR(v.overShape.x, expected.x, 1e-5f);
    EXPECT_NEAR(v.overShape.y, expected.y, 1e-5f);
    EXPECT_NEAR(v.overRect.x, uv.min.x, 1e-6f);
    EXPECT_NEAR(v.overRect.y, uv.min.y, 1e-6f);
    EXPECT_NEAR(v.overRect.z, uv.max.x, 1e-6f);
    EXPECT_NEAR(v.overRect.w, uv.max.y, 1e-6f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, LaySprite,
    ::testing::Values(LayCase{"a joystick base", "JoystickBase", {300, 300}, {0, 0}, false, false, true},
                      LayCase{"a small sprite off the centre", "Fist", {80, 80}, {60, -40}, false, false, true},
                      LayCase{"a sprite wider than the disc", "JoystickBase", {400, 400}, {0, 0}, false, false, false},
                      LayCase{"a sprite reaching out of it", "Fist", {80, 80}, {150, 0}, false, false, false},
                      LayCase{"a text between them", "JoystickBase", {300, 300}, {0, 0}, true, false, false},
                      // Two pictures in one run of triangles: no one place to read the sprite at.
                      LayCase{"a disc beside its twin", "JoystickBase", {300, 300}, {0, 0}, false, true, false}),
    testsupport::ByName{});

}  // namespace
}  // namespace uitest
