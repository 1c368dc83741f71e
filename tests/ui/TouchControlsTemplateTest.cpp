// The shipped touch-control layout (template "UI/TouchControls"): the saved "Dj" choice picks
// the joystick variant, the buttons press the fight keys, and every control is big enough for
// a thumb on a phone.
#include <cmath>

#include "UiFixture.h"
#include "platform/assets/Resources.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchJoystick.h"
#include "scenes/GameSetup.h"

namespace uitest {
namespace {

using platform::KeyCode;

class TouchLayout : public UiFixture {
 protected:
  platform::GameObject* Spawn(int dj) {
    game::RegisterGameTypes();
    // The choice is stored before the spawn because the tests look at the variants right after it,
    // without running a frame.
    platform::PlayerPrefs::SetInt("Dj", dj);
    return platform::Resources::Spawn("UI/TouchControls", platform::Vec3(0.0f), platform::Identity());
  }
  // The name has to exist under the root, since the result of the lookup is used directly.
  platform::GameObject* Child(platform::GameObject* root, const char* name) {
    return root->transform()->Find(name)->gameObject();
  }
};

TEST_F(TouchLayout, TheSavedChoiceShowsOneJoystickVariant) {
  platform::GameObject* root = Spawn(0);
  EXPECT_TRUE(Child(root, "FixedJoystick")->activeSelf());
  EXPECT_FALSE(Child(root, "DynamicJoystick")->activeSelf());
  world.scene().Destroy(root);
  // A frame runs after the destroy, before the second layout is spawned with the other choice.
  world.Frames(1);
  root = Spawn(1);
  EXPECT_FALSE(Child(root, "FixedJoystick")->activeSelf());
  EXPECT_TRUE(Child(root, "DynamicJoystick")->activeSelf());
  EXPECT_TRUE(Child(root, "DynamicJoystick")->GetComponent<platform::TouchJoystick>()->dynamic);
}

TEST_F(TouchLayout, EachButtonPressesItsFightKey) {
  platform::GameObject* root = Spawn(0);
  const std::pair<const char*, KeyCode> buttons[] = {{"Punch", KeyCode::Z},
                                                     {"Kick", KeyCode::X},
                                                     {"Grab", KeyCode::C},
                                                     {"Jump", KeyCode::Space},
                                                     {"Defend", KeyCode::V}};
  for (const auto& [name, key] : buttons) {
    // The same pointer id serves every button in turn, so each press has to be lifted before the
    // next. The assert stops the test if the UI did not take the press.
    ASSERT_TRUE(platform::UiEvents::PointerDown(7, Center(Child(root, name)))) << name;
    world.Frames(1);
    EXPECT_TRUE(world.engine().input().KeyDown(key)) << name;
    platform::UiEvents::PointerUp(7, Center(Child(root, name)));
    world.Frames(1);
  }
}

TEST_F(TouchLayout, ControlsAreAtLeastNineMillimetresOnASixInchPhoneAndDoNotOverlap) {
  // The size is set before the spawn so that the layout is measured on this screen.
  platform::Screen::SetSize(2400, 1080);
  // The diagonal is 152.4 mm over about 2632 pixels, or 0.058 mm a pixel, so 9 mm comes to some
  // 155 pixels.
  const double mmPerPixel = 6.0 * 25.4 / std::hypot(2400.0, 1080.0);
  platform::GameObject* root = Spawn(0);
  std::vector<platform::Rect> rects;
  // DynamicJoystick is left out because choice 0 keeps it inactive.
  for (const char* name : {"Punch", "Kick", "Grab", "Jump", "Defend", "FixedJoystick"}) {
    const platform::Rect r = ui().NodeOf(Child(root, name))->screenRect();
    EXPECT_GE(std::min(r.width(), r.height()) * mmPerPixel, 9.0) << name;
    EXPECT_GE(r.min.x, 0.0f) << name;
    EXPECT_LE(r.max.x, 2400.0f) << name;
    for (const platform::Rect& o : rects) {
      // Two rectangles are apart if they are separated on at least one axis; shared edges are
      // allowed. Comparing with the earlier ones only covers each pair once.
      const bool apart = r.max.x <= o.min.x || o.max.x <= r.min.x || r.max.y <= o.min.y || o.max.y <= r.min.y;
      EXPECT_TRUE(apart) << name << " overlaps another control";
    }
    rects.push_back(r);
  }
}

}  // namespace
}  // namespace uitest
