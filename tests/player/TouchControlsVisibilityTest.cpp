// When the shipped on-screen fight controls (template "UI/TouchControls") show: by the saved
// mode, and in the automatic mode by the device and by what the player touched or pressed last.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/Config.h"
#include "platform/assets/Resources.h"
#include "platform/input/Input.h"
#include "platform/input/KeyboardFeed.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiEvents.h"
#include "player/TouchControlsVisibility.h"
#include "scenes/GameSetup.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"

namespace {

using platform::Vec2;

// Inputs a case can replay through Do. Finger and Mouse click the same spot and differ only in the
// pointer id, while Key goes through SDL events and the keyboard feed.
enum class Act { Finger, Mouse, Key };

// A spot of the screen with no control on it: the player's finger lands on the street.
constexpr Vec2 kEmptySpot{960.0f, 900.0f};

class TouchControlsShown : public ::testing::Test {
 protected:
  void SetUp() override { game::SetUpGame(world.engine()); }
  // The mode is stored before the spawn, so the controls find it when they come to life. The frame
  // afterwards lets them settle before a test looks at them.
  game::TouchControlsVisibility* Spawn(int mode) {
    platform::PlayerPrefs::SetInt(game::Config::PP_TouchControls, mode);
    platform::GameObject* root =
        platform::Resources::Spawn("UI/TouchControls", platform::Vec3(0.0f), platform::Identity());
    world.Frames(1);
    return root->GetComponent<game::TouchControlsVisibility>();
  }
  // Each act ends with a frame of its own, so a list such as {Key, Finger} reaches the controls as
  // two inputs in sequence and the later one can win.
  void Do(Act act) {
    switch (act) {
      case Act::Finger:
        platform::UiEvents::Click(kEmptySpot, 4);
        break;
      case Act::Mouse:
        platform::UiEvents::Click(kEmptySpot, platform::UiEvents::kMouse);
        break;
      case Act::Key: {
        // Press and release both go in before the frame runs, so Z is not left held for the next
        // act.
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_Z;
        keyboard.Handle(e);
        e.type = SDL_KEYUP;
        keyboard.Handle(e);
        break;
      }
    }
    world.Frames(1);
  }
  float Alpha(game::TouchControlsVisibility* v) { return v->GetComponent<platform::CanvasGroup>()->alpha; }
  // Must stay declared before keyboard, whose initializer asks this world for its input; members
  // are built in declaration order.
  testsupport::TestWorld world;
  platform::KeyboardFeed keyboard{world.engine().input()};
};

struct ShowCase {
  std::string name;
  int mode;  // 0 automatic, 1 always, 2 never
  bool touchScreen;
  // Replayed in order after the spawn; empty means the state after the spawn's own frame is what
  // counts.
  std::vector<Act> acts;
  bool shown;
};

class ShowRule : public TouchControlsShown, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowRule, FollowsTheModeTheDeviceAndTheLastInput) {
  const ShowCase& c = GetParam();
  // Set before the spawn, so that the very first frame already sees the right kind of device.
  world.engine().input().touchScreen = c.touchScreen;
  game::TouchControlsVisibility* v = Spawn(c.mode);
  ASSERT_NE(v, nullptr);
  for (Act a : c.acts) Do(a);
  EXPECT_EQ(v->shown, c.shown);
  // The alpha is compared exactly, one frame after the last act: a gradual fade would fail here
  // even with the flag correct.
  EXPECT_EQ(Alpha(v), c.shown ? 1.0f : 0.0f);
}

// The pairs with both Key and Finger differ only in order: Key then Finger ends shown, Finger then
// Key ends hidden. The lone Key case starts on a touch screen, where the controls would otherwise
// show, so hiding them must come from the key.
INSTANTIATE_TEST_SUITE_P(
    TouchControls, ShowRule,
    ::testing::Values(ShowCase{"automatic on a desktop", 0, false, {}, false},
                      ShowCase{"automatic on a touch screen", 0, true, {}, true},
                      ShowCase{"automatic after a finger", 0, false, {Act::Finger}, true},
                      ShowCase{"automatic after a mouse click", 0, false, {Act::Mouse}, false},
                      ShowCase{"automatic after a key", 0, true, {Act::Key}, false},
                      ShowCase{"automatic back to a finger after keys", 0, false, {Act::Key, Act::Finger}, true},
                      ShowCase{"automatic back to keys after a finger", 0, false, {Act::Finger, Act::Key}, false},
                      ShowCase{"always on keys", 1, false, {Act::Key}, true},
                      ShowCase{"never on a touch screen", 2, true, {Act::Finger}, false},
                      ShowCase{"unknown mode reads as automatic", 7, true, {}, true}),
    testsupport::ByName());

TEST_F(TouchControlsShown, AFingerOnAHiddenButtonPressesItAndShowsThem) {
  game::TouchControlsVisibility* v = Spawn(0);
  ASSERT_FALSE(v->shown);
  platform::GameObject* punch = v->gameObject()->transform()->Find("Punch")->gameObject();
  const Vec2 at = platform::UiEvents::CenterOf(punch).value();
  // The press must be taken although the button is invisible: hiding may not switch off hit
  // testing for fingers.
  ASSERT_TRUE(platform::UiEvents::PointerDown(6, at));
  world.Frames(1);
  // Punch acts as the Z key, so the press is observed through the ordinary key state after one
  // frame.
  EXPECT_TRUE(world.engine().input().KeyDown(platform::KeyCode::Z));
  EXPECT_TRUE(v->shown);
  platform::UiEvents::PointerUp(6, at);
}

struct PressCase {
  std::string name;
  int mode;
  // Either kMouse or a finger's id, here 6.
  int pointer;
  bool pressed;
};

class PressOnPunch : public TouchControlsShown, public ::testing::WithParamInterface<PressCase> {};

// On a desktop (no touch screen, no touch yet) in the automatic mode the controls are hidden.
TEST_P(PressOnPunch, TheMouseDrivesOnlyShownControlsAFingerAllButSwitchedOffOnes) {
  const PressCase& c = GetParam();
  game::TouchControlsVisibility* v = Spawn(c.mode);
  platform::GameObject* punch = v->gameObject()->transform()->Find("Punch")->gameObject();
  const Vec2 at = platform::UiEvents::CenterOf(punch).value();
  // The result is not asserted, since two of the cases expect no press; the key state below
  // decides.
  platform::UiEvents::PointerDown(c.pointer, at);
  world.Frames(1);
  EXPECT_EQ(world.engine().input().KeyDown(platform::KeyCode::Z), c.pressed);
  platform::UiEvents::PointerUp(c.pointer, at);
}

// Mode 0 is hidden here, so the mouse fails and the finger works. Mode 2 is hidden too but refuses
// even the finger, which separates "hidden for now" from "switched off".
INSTANTIATE_TEST_SUITE_P(TouchControls, PressOnPunch,
                         ::testing::Values(PressCase{"mouse on hidden", 0, platform::UiEvents::kMouse, false},
                                           PressCase{"mouse on shown", 1, platform::UiEvents::kMouse, true},
                                           PressCase{"finger on hidden", 0, 6, true},
                                           PressCase{"finger when set to never", 2, 6, false}),
                         testsupport::ByName());

}  // namespace
