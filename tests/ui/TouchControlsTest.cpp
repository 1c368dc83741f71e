// The on-screen joystick and fight buttons drive the input layer's axes and keys through the
// same pointer path as a finger.
#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchJoystick.h"

namespace uitest {
namespace {

using platform::Input;
using platform::KeyCode;

// Puts the controls on a fresh canvas for each test. Buttons and sticks are anchored at the canvas
// corner {0, 0}, so the centre they are built with is also the point the tests press. Pointer
// events change the controls at once, but keys and axes are read after Frame().
class TouchControls : public UiFixture {
 protected:
  void SetUp() override { canvas = NewCanvas(); }
  Input& input() { return world.engine().input(); }
  void Frame() { world.Frames(1); }

  platform::TouchButton* NewTouchButton(KeyCode key, Vec2 center) {
    platform::GameObject* o = Element(platform::KeyName(key), canvas, {0, 0}, center, {160, 160});
    o->AddComponent<platform::Image>()->sprite = {"Circle"};
    auto* b = o->AddComponent<platform::TouchButton>();
    b->key = key;
    return b;
  }
  // A joystick whose base is a 300x300 disc with a knob; `dynamic` makes its object a large zone.
  platform::TouchJoystick* NewJoystick(bool dynamic) {
    // The zone spans x 0 to 960 and y 0 to 1080; the fixed stick spans 150 to 450 both ways,
    // around (300, 300).
    platform::GameObject* o = dynamic ? Element("Zone", canvas, {0, 0}, {480, 540}, {960, 1080})
                                      : Element("Stick", canvas, {0, 0}, {300, 300}, {300, 300});
    // The dynamic zone is fully transparent yet must still receive touches: the press at (700,
    // 250) in the dynamic test lands on it.
    o->AddComponent<platform::Image>()->color = {1, 1, 1, dynamic ? 0.0f : 0.3f};
    platform::GameObject* base = Element("Base", o, Vec2(0.5f), {0, 0}, {300, 300});
    base->AddComponent<platform::Image>()->sprite = {"JoystickBase"};
    platform::GameObject* knob = Element("Knob", base, {0.5f, 0.5f}, {0, 0}, {120, 120});
    knob->AddComponent<platform::Image>()->sprite = {"Knob"};
    // Set up inactive, so that its creation hook sees the designer values, as from a template.
    o->SetActive(false);
    auto* j = o->AddComponent<platform::TouchJoystick>();
    j->dynamic = dynamic;
    j->radius = 100;
    j->deadZone = 0.1f;
    j->base = base->GetComponent<platform::RectTransform>();
    j->knob = knob->GetComponent<platform::RectTransform>();
    // A dynamic stick hides its base between touches, while a fixed one stays in view.
    j->hideWhenIdle = dynamic;
    o->SetActive(true);
    return j;
  }
  platform::GameObject* canvas = nullptr;
};

TEST_F(TouchControls, AFightButtonHoldsItsKeyWhilePressed) {
  NewTouchButton(KeyCode::Z, {1700, 200});
  ASSERT_TRUE(platform::UiEvents::PointerDown(3, {1700, 200}));
  Frame();
  EXPECT_TRUE(input().KeyDown(KeyCode::Z));
  // The second frame tells the two queries apart: Key stays true while held, KeyDown is true only
  // in the frame the press arrives.
  Frame();
  EXPECT_TRUE(input().Key(KeyCode::Z));
  EXPECT_FALSE(input().KeyDown(KeyCode::Z));
  // Sliding off the button and lifting elsewhere still lets go.
  platform::UiEvents::PointerMove(3, {100, 900});
  platform::UiEvents::PointerUp(3, {100, 900});
  Frame();
  EXPECT_TRUE(input().KeyUp(KeyCode::Z));
  EXPECT_FALSE(input().Key(KeyCode::Z));
}

TEST_F(TouchControls, ATapBetweenTwoFramesIsStillSeenOnce) {
  NewTouchButton(KeyCode::Space, {1700, 200});
  // Press and release both happen before any frame runs. The press has to show in the first frame
  // and the release in the second, or a quick tap would be lost.
  platform::UiEvents::Click(Vec2(1700, 200), 4);
  Frame();
  EXPECT_TRUE(input().KeyDown(KeyCode::Space));
  Frame();
  EXPECT_TRUE(input().KeyUp(KeyCode::Space));
}

TEST_F(TouchControls, ADisabledFightButtonLetsGoOfItsKey) {
  platform::TouchButton* b = NewTouchButton(KeyCode::V, {1700, 200});
  platform::UiEvents::PointerDown(1, {1700, 200});
  Frame();
  ASSERT_TRUE(input().Key(KeyCode::V));
  // The finger is still down here, so the release has to come from the button being deactivated,
  // not from a pointer event.
  b->gameObject()->SetActive(false);
  Frame();
  EXPECT_FALSE(input().Key(KeyCode::V));
  // The finger lifting later does nothing more.
  platform::UiEvents::PointerUp(1, {1700, 200});
  Frame();
  // The key already went up in the frame after the deactivation; a KeyUp here would mean it was
  // released twice.
  EXPECT_FALSE(input().KeyUp(KeyCode::V));
}

struct StickCase {
  const char* name;
  // The offset may reach past the radius, to check that the push is limited to the rim.
  Vec2 offset;  // from the stick's centre, canvas units (radius 100)
  // The expected horizontal and vertical axis values, followed by the arrow keys expected to be
  // held.
  float lr, ud;
  bool left, right, up, down;
};

class FixedStick : public TouchControls, public ::testing::WithParamInterface<StickCase> {};

TEST_P(FixedStick, TheThumbsOffsetBecomesTheAxesAndArrowKeys) {
  const StickCase& c = GetParam();
  NewJoystick(false);
  const Vec2 center(300, 300);
  platform::UiEvents::PointerDown(1, center);
  // The press lands on the exact centre and the move makes the push, so the axes come from the
  // offset alone.
  platform::UiEvents::PointerMove(1, center + c.offset);
  Frame();
  EXPECT_NEAR(input().Axis(Input::kHorizontal), c.lr, 1e-4f);
  EXPECT_NEAR(input().Axis(Input::kVertical), c.ud, 1e-4f);
  EXPECT_EQ(input().Key(KeyCode::LeftArrow), c.left);
  EXPECT_EQ(input().Key(KeyCode::RightArrow), c.right);
  EXPECT_EQ(input().Key(KeyCode::UpArrow), c.up);
  EXPECT_EQ(input().Key(KeyCode::DownArrow), c.down);
  platform::UiEvents::PointerUp(1, center + c.offset);
  Frame();
  // Compared exactly: a lifted thumb must leave no remainder on either axis.
  EXPECT_EQ(input().Axis(Input::kHorizontal), 0.0f);
  EXPECT_EQ(input().Axis(Input::kVertical), 0.0f);
  EXPECT_FALSE(input().Key(KeyCode::LeftArrow) || input().Key(KeyCode::RightArrow));
}

// The push is its length over 100, at most 1, with the dead zone of 0.1 taken out: half way gives
// (0.5 - 0.1) / 0.9 = 0.444. That presses no arrow, while 0.707 on both axes presses two. {5, -8}
// is 9.4 long, just inside the dead zone; {80, -80} is 113 long and is cut back to 1, or 0.707 an
// axis.
INSTANTIATE_TEST_SUITE_P(
    Offsets, FixedStick,
    ::testing::Values(StickCase{"FullRight", {100, 0}, 1, 0, false, true, false, false},
                      StickCase{"PastTheRimLeft", {-250, 0}, -1, 0, true, false, false, false},
                      StickCase{"HalfUp", {0, 50}, 0, 0.44444444f, false, false, false, false},
                      StickCase{"InTheDeadZone", {5, -8}, 0, 0, false, false, false, false},
                      StickCase{"DownRight", {80, -80}, 0.70710677f, -0.70710677f, false, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchControls, TheKnobFollowsTheThumbUpToTheRim) {
  platform::TouchJoystick* j = NewJoystick(false);
  platform::UiEvents::PointerDown(1, {300, 300});
  // The thumb is 300 above the centre, but the knob stops at the radius of 100. No frame is run:
  // the knob moves within the pointer event itself.
  platform::UiEvents::PointerMove(1, {300, 600});
  EXPECT_FLOAT_EQ(j->knob->anchoredPosition.x, 0);
  EXPECT_FLOAT_EQ(j->knob->anchoredPosition.y, 100);
  platform::UiEvents::PointerUp(1, {300, 600});
  EXPECT_FLOAT_EQ(j->knob->anchoredPosition.y, 0);
}

TEST_F(TouchControls, TheDynamicStickAppearsWhereTheThumbLands) {
  platform::TouchJoystick* j = NewJoystick(true);
  EXPECT_FALSE(j->base->gameObject()->activeSelf());
  platform::UiEvents::PointerDown(1, {700, 250});
  ASSERT_TRUE(j->base->gameObject()->activeSelf());
  // The base has moved to the thumb; the zone's own centre is (480, 540).
  EXPECT_EQ(ui().NodeOf(j->base->gameObject())->screenRect().center(), Vec2(700, 250));
  // Pushing from the landing point, not from the zone's centre.
  platform::UiEvents::PointerMove(1, {650, 250});
  Frame();
  // 50 units left of the landing point is half the radius, so -0.444. Measured from the zone's
  // centre, the thumb would be 170 to the right and the sign would flip.
  EXPECT_NEAR(input().Axis(Input::kHorizontal), -(0.5f - 0.1f) / 0.9f, 1e-4f);
  platform::UiEvents::PointerUp(1, {650, 250});
  EXPECT_FALSE(j->base->gameObject()->activeSelf());
}

TEST_F(TouchControls, TheStickAndAButtonWorkWithTwoFingersAtOnce) {
  NewJoystick(false);
  NewTouchButton(KeyCode::X, {1700, 200});
  platform::UiEvents::PointerDown(1, {300, 300});
  platform::UiEvents::PointerMove(1, {400, 300});
  platform::UiEvents::PointerDown(2, {1700, 200});
  // A third finger landing on the stick does not take it over.
  platform::UiEvents::PointerDown(3, {250, 300});
  platform::UiEvents::PointerMove(3, {200, 300});
  Frame();
  // Finger 3 ended 100 left of the centre, which would read -1 had it taken the stick over; finger
  // 1 still holds it at full right.
  EXPECT_FLOAT_EQ(input().Axis(Input::kHorizontal), 1.0f);
  EXPECT_TRUE(input().KeyDown(KeyCode::X));
  platform::UiEvents::PointerUp(2, {1700, 200});
  Frame();
  EXPECT_FLOAT_EQ(input().Axis(Input::kHorizontal), 1.0f);
  EXPECT_TRUE(input().KeyUp(KeyCode::X));
}

TEST_F(TouchControls, TouchAndKeyboardAddUpInTheSameAxes) {
  NewJoystick(false);
  // Axis values are kept per named source. The keyboard's +1 and the stick's -1 sum to 0, so
  // neither overwrites the other.
  input().SetAxis("keyboard", Input::kHorizontal, 1.0f);
  platform::UiEvents::PointerDown(1, {300, 300});
  platform::UiEvents::PointerMove(1, {200, 300});
  Frame();
  EXPECT_FLOAT_EQ(input().Axis(Input::kHorizontal), 0.0f);
}

}  // namespace
}  // namespace uitest
