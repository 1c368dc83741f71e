// Rect layout: anchors, pivots and sizes at several screen sizes, the canvas's fit scaling,
// and scale about the pivot.
#include "UiFixture.h"
#include "support/CaseName.h"

namespace uitest {
namespace {

// width and height are in pixels. The cases below cover the 1920x1080 design size, a smaller
// screen of the same shape, a wider one, a squarer one and a portrait one.
struct ScreenCase {
  int width, height;
};

class LayoutAtSize : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LayoutAtSize, CornerAnchoredElementsStayInTheirCornersAtTheFitScale) {
  const auto [w, h] = GetParam();
  platform::Screen::SetSize(w, h);
  platform::GameObject* canvas = NewCanvas();
  // 200x100 with its centre 150 and 80 units in from the bottom-right corner.
  platform::GameObject* corner = Element("Corner", canvas, {1, 0}, {-150, 80}, {200, 100});
  // The zero size given here is replaced by Stretch(). The panel must then cover the whole screen,
  // with no factor s in the expected values, even where the screen's shape differs from 1920x1080.
  platform::GameObject* stretched = Element("Panel", canvas, {0, 0}, {0, 0}, {0, 0});
  stretched->GetComponent<platform::RectTransform>()->Stretch();
  // A header across the top with margins of 20 units and a height of 120.
  platform::GameObject* header = scene().CreateGameObject("Header", canvas->transform());
  auto* rt = header->AddComponent<platform::RectTransform>();
  // The x anchors lie apart, so sizeDelta.x is added to the parent's width: -40 with a centred
  // pivot leaves 20 units on either side. The y anchors coincide, so 120 is the height itself, and
  // the pivot at the top puts the top edge 20 units down.
  rt->anchorMin = {0, 1};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.5f, 1};
  rt->anchoredPosition = {0, -20};
  rt->sizeDelta = {-40, 120};

  // The smaller ratio wins, so the design fits both ways: 2400x1080 gives min(1.25, 1) = 1, and
  // 720x1280 gives min(0.375, 1.185) = 0.375.
  const float s = std::min(w / 1920.0f, h / 1080.0f);
  const platform::Rect c = ui().NodeOf(corner)->screenRect();
  // The centre is 150 units from the right and half the width is 100, so the edges lie 50 and 250
  // units in. Vertically 80 less or plus 50 gives 30 and 130, measured up from the bottom.
  EXPECT_NEAR(c.max.x, w - 50 * s, 0.01f);
  EXPECT_NEAR(c.min.x, w - 250 * s, 0.01f);
  EXPECT_NEAR(c.min.y, 30 * s, 0.01f);
  EXPECT_NEAR(c.max.y, 130 * s, 0.01f);
  const platform::Rect p = ui().NodeOf(stretched)->screenRect();
  EXPECT_NEAR(p.min.x, 0, 0.01f);
  EXPECT_NEAR(p.min.y, 0, 0.01f);
  EXPECT_NEAR(p.max.x, w, 0.01f);
  EXPECT_NEAR(p.max.y, h, 0.01f);
  const platform::Rect t = ui().NodeOf(header)->screenRect();
  EXPECT_NEAR(t.min.x, 20 * s, 0.01f);
  EXPECT_NEAR(t.max.x, w - 20 * s, 0.01f);
  EXPECT_NEAR(t.max.y, h - 20 * s, 0.01f);
  EXPECT_NEAR(t.height(), 120 * s, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutAtSize,
                         ::testing::Values(ScreenCase{1920, 1080}, ScreenCase{1280, 720}, ScreenCase{2400, 1080},
                                           ScreenCase{1024, 768}, ScreenCase{720, 1280}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores and must
                           // differ within the suite, so two cases of the same size would clash.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(UiFixture, ChildrenAreLaidOutInsideTheirParentsRectangle) {
  platform::GameObject* canvas = NewCanvas();
  platform::GameObject* panel = Element("Panel", canvas, {0.5f, 0.5f}, {100, 0}, {400, 300});
  // Centred in the panel's top-left quarter.
  platform::GameObject* child = scene().CreateGameObject("Child", panel->transform());
  auto* rt = child->AddComponent<platform::RectTransform>();
  // With a zero sizeDelta the rectangle is exactly the area between the anchors: x from 860 to 860
  // + 0.5 * 400 = 1060, y from 390 + 0.5 * 300 = 540 to 690.
  rt->anchorMin = {0, 0.5f};
  rt->anchorMax = {0.5f, 1};
  rt->sizeDelta = {0, 0};
  const platform::Rect r = ui().NodeOf(child)->screenRect();
  // Panel spans x 860..1260 and y 390..690 on a 1920x1080 screen.
  EXPECT_FLOAT_EQ(r.min.x, 860);
  EXPECT_FLOAT_EQ(r.max.x, 1060);
  EXPECT_FLOAT_EQ(r.min.y, 540);
  EXPECT_FLOAT_EQ(r.max.y, 690);
}

TEST_F(UiFixture, ScaleGrowsAnElementAndItsChildrenAboutThePivot) {
  platform::GameObject* canvas = NewCanvas();
  platform::GameObject* pop = Element("Pop", canvas, {0.5f, 0.5f}, {0, 0}, {200, 100});
  // Moving the pivot after Element() also moves the rectangle, because the anchored position
  // places the pivot and not the centre.
  pop->GetComponent<platform::RectTransform>()->pivot = {0, 0};
  pop->transform()->SetLocalScale({2, 2, 1});
  platform::GameObject* inner = scene().CreateGameObject("Inner", pop->transform());
  inner->AddComponent<platform::RectTransform>()->Stretch();
  const platform::Rect r = ui().NodeOf(inner)->screenRect();
  // The pivot (the bottom-left corner, at the screen centre) stays put.
  EXPECT_FLOAT_EQ(r.min.x, 960);
  EXPECT_FLOAT_EQ(r.min.y, 540);
  EXPECT_FLOAT_EQ(r.max.x, 960 + 400);
  EXPECT_FLOAT_EQ(r.max.y, 540 + 200);
}

TEST_F(UiFixture, TheObjectsLocalPositionMovesItAndItsChildren) {
  platform::GameObject* canvas = NewCanvas();
  platform::GameObject* callout = Element("Callout", canvas, {0.5f, 0.5f}, {0, 0}, {200, 100});
  platform::GameObject* label = scene().CreateGameObject("Label", callout->transform());
  label->AddComponent<platform::RectTransform>()->Stretch();
  // The local position comes on top of the anchored one. Unmoved, the 200x100 callout would start
  // at 860, 490.
  callout->transform()->SetLocalPosition({30, 120, 0});  // as a UI clip would
  const platform::Rect r = ui().NodeOf(label)->screenRect();
  EXPECT_FLOAT_EQ(r.min.x, 860 + 30);
  EXPECT_FLOAT_EQ(r.min.y, 490 + 120);
  EXPECT_FLOAT_EQ(r.width(), 200);
}

TEST_F(UiFixture, InactiveBranchesAndDisabledCanvasesAreNotLaidOut) {
  platform::GameObject* canvas = NewCanvas();
  platform::GameObject* a = Element("A", canvas, {0.5f, 0.5f}, {0, 0}, {10, 10});
  platform::GameObject* b = Element("B", a, {0.5f, 0.5f}, {0, 0}, {10, 10});
  // B stays active itself; switching off its parent is enough to take its node away.
  a->SetActive(false);
  EXPECT_FALSE(ui().NodeOf(b).has_value());
  a->SetActive(true);
  EXPECT_TRUE(ui().NodeOf(b).has_value());
  // Only the Canvas component is disabled here, while its object and children stay active.
  canvas->GetComponent<platform::Canvas>()->SetEnabled(false);
  EXPECT_FALSE(ui().NodeOf(b).has_value());
  EXPECT_TRUE(ui().Layout().empty());
}

}  // namespace
}  // namespace uitest
