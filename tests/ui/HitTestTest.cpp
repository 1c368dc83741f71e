// Which control a pointer press reaches: the topmost raycast target decides, and only an
// interactable control takes the press.
#include "UiFixture.h"

namespace uitest {
namespace {

class HitTest : public UiFixture {
 protected:
  void SetUp() override {
    canvas = NewCanvas();
    // Two buttons overlapping at the screen centre; "Top" is created later, so drawn above.
    bottom = NewButton("Bottom", canvas, {900, 540}, {300, 200}, &bottomClicks);
    top = NewButton("Top", canvas, {1000, 540}, {300, 200}, &topClicks);
  }
  const Vec2 overlap{950, 540};
  platform::GameObject* canvas = nullptr;
  platform::Button* bottom = nullptr;
  platform::Button* top = nullptr;
  int bottomClicks = 0;
  int topClicks = 0;
};

TEST_F(HitTest, TheTopmostControlUnderThePointerGetsThePress) {
  EXPECT_TRUE(platform::UiEvents::Click(overlap));
  EXPECT_EQ(topClicks, 1);
  EXPECT_EQ(bottomClicks, 0);
  // Outside the overlap each button gets its own clicks.
  EXPECT_TRUE(platform::UiEvents::Click(Vec2(780, 540)));
  EXPECT_EQ(bottomClicks, 1);
  EXPECT_FALSE(platform::UiEvents::Click(Vec2(100, 100)));
}

TEST_F(HitTest, LaterSiblingsCoverEarlierOnesWhateverTheirChildrenAre) {
  // A label child of the bottom button is drawn with it, under the later top button.
  platform::GameObject* label = Element("Label", bottom->gameObject(), {0.5f, 0.5f}, {-50, 0}, {200, 100});
  label->AddComponent<platform::Text>()->text = "Go";
  platform::UiEvents::Click(overlap);
  EXPECT_EQ(topClicks, 1);
  // Over the label where the top button does not reach, the label passes the press to its button.
  platform::UiEvents::Click(Vec2(800, 540));
  EXPECT_EQ(bottomClicks, 1);
}

struct BlockCase {
  const char* name;
  void (*apply)(platform::Button* top);
  int topClicks;
  int bottomClicks;
};

class HitTestBlocking : public HitTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(HitTestBlocking, PressesGoWhereTheTopmostTargetAllows) {
  GetParam().apply(top);
  platform::UiEvents::Click(overlap);
  EXPECT_EQ(topClicks, GetParam().topClicks);
  EXPECT_EQ(bottomClicks, GetParam().bottomClicks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitTestBlocking,
    ::testing::Values(
        // A disabled button still covers what is beneath it: nobody gets the press.
        BlockCase{"DisabledButton", [](platform::Button* b) { b->interactable = false; }, 0, 0},
        BlockCase{
            "GroupNotInteractable",
            [](platform::Button* b) { b->gameObject()->AddComponent<platform::CanvasGroup>()->interactable = false; },
            0, 0},
        BlockCase{
            "GroupLetsRaysThrough",
            [](platform::Button* b) { b->gameObject()->AddComponent<platform::CanvasGroup>()->blocksRaycasts = false; },
            0, 1},
        BlockCase{"ImageNotARaycastTarget",
                  [](platform::Button* b) { b->GetComponent<platform::Image>()->raycastTarget = false; }, 0, 1},
        BlockCase{"Inactive", [](platform::Button* b) { b->gameObject()->SetActive(false); }, 0, 1},
        BlockCase{"ButtonComponentDisabled", [](platform::Button* b) { b->SetEnabled(false); }, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HitTest, AGroupOnAParentLocksEveryControlBelowIt) {
  platform::GameObject* panel = Element("Panel", canvas, {0, 0}, {0, 0}, {0, 0});
  panel->GetComponent<platform::RectTransform>()->Stretch();
  auto* group = panel->AddComponent<platform::CanvasGroup>();
  int clicks = 0;
  NewButton("Inside", panel, {300, 300}, {100, 100}, &clicks);
  group->interactable = false;
  platform::UiEvents::Click(Vec2(300, 300));
  EXPECT_EQ(clicks, 0);
  group->interactable = true;
  platform::UiEvents::Click(Vec2(300, 300));
  EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, AHigherSortingOrderCanvasIsOnTopWhateverTheOrderOfCreation) {
  platform::GameObject* overlay = NewCanvas(-1);
  int overlayClicks = 0;
  NewButton("Low", overlay, {950, 540}, {100, 100}, &overlayClicks);
  platform::UiEvents::Click(overlap);
  EXPECT_EQ(overlayClicks, 0);
  EXPECT_EQ(topClicks, 1);
  overlay->GetComponent<platform::Canvas>()->sortingOrder = 5;
  platform::UiEvents::Click(overlap);
  EXPECT_EQ(overlayClicks, 1);
  EXPECT_EQ(topClicks, 1);
}

TEST_F(HitTest, ThePersistentScenesOverlayCoversTheSceneAtTheSameOrder) {
  platform::GameObject* ads = NewCanvas(0, &world.engine().persistentScene());
  int adClicks = 0;
  NewButton("Close", ads, {950, 540}, {100, 100}, &adClicks);
  platform::UiEvents::Click(overlap);
  EXPECT_EQ(adClicks, 1);
  EXPECT_EQ(topClicks, 0);
}

TEST_F(HitTest, AReleaseAwayFromThePressedButtonDoesNotClick) {
  EXPECT_TRUE(platform::UiEvents::PointerDown(1, overlap));
  EXPECT_TRUE(top->pressed());
  platform::UiEvents::PointerMove(1, Vec2(100, 100));
  platform::UiEvents::PointerUp(1, Vec2(100, 100));
  EXPECT_EQ(topClicks, 0);
  EXPECT_FALSE(top->pressed());
  // Sliding off and back on before the release still clicks.
  platform::UiEvents::PointerDown(1, overlap);
  platform::UiEvents::PointerMove(1, Vec2(100, 100));
  platform::UiEvents::PointerUp(1, Vec2(1100, 540));
  EXPECT_EQ(topClicks, 1);
}

TEST_F(HitTest, EachFingerPressesItsOwnControl) {
  platform::UiEvents::PointerDown(1, Vec2(780, 540));
  platform::UiEvents::PointerDown(2, Vec2(1120, 540));
  EXPECT_TRUE(bottom->pressed());
  EXPECT_TRUE(top->pressed());
  platform::UiEvents::PointerUp(2, Vec2(1120, 540));
  EXPECT_EQ(topClicks, 1);
  EXPECT_EQ(bottomClicks, 0);
  EXPECT_TRUE(bottom->pressed());
  platform::UiEvents::PointerUp(1, Vec2(780, 540));
  EXPECT_EQ(bottomClicks, 1);
}

TEST_F(HitTest, ClicksFollowTheLayoutAtAnotherScreenSize) {
  platform::Screen::SetSize(960, 540);  // half scale: the overlap is at (475, 270)
  platform::UiEvents::Click(Vec2(475, 270));
  EXPECT_EQ(topClicks, 1);
  EXPECT_TRUE(platform::UiEvents::Click(top->gameObject()));
  EXPECT_EQ(topClicks, 2);
}

}  // namespace
}  // namespace uitest
