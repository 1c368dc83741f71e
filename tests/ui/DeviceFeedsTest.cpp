// Keyboard and game-controller events (as SDL delivers them) reach the input layer as the
// fight keys and the two axes.
#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/AssetError.h"
#include "platform/input/GamepadFeed.h"
#include "platform/input/Input.h"
#include "platform/input/KeyboardFeed.h"
#include "scenes/GamepadSetup.h"
#include "support/CaseName.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace {

using platform::Input;
using platform::KeyCode;

// Sets the scancode and leaves the key symbol at zero, so the feed has to go by the key's
// position, not by the layout's letter.
SDL_Event Key(SDL_Scancode code, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// Builds a controller button event; the fields not set here, such as the device's id, stay zero.
SDL_Event Button(SDL_GameControllerButton b, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<Uint8>(b);
  return e;
}

// `value` is SDL's raw reading, from -32768 to 32767.
SDL_Event Axis(SDL_GameControllerAxis a, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(a);
  e.caxis.value = value;
  return e;
}

// A physical key and the game key it should hold.
struct KeyCase {
  SDL_Scancode scancode;
  KeyCode key;
};

class KeyboardKeys : public ::testing::TestWithParam<KeyCase> {};

// Events take effect at the next Latch, which stands for a frame: KeyDown holds for the latch
// after the press, Key as long as the key is held, KeyUp for the latch after the release.
TEST_P(KeyboardKeys, HoldTheirKeyFromDownToUp) {
  Input input;
  platform::KeyboardFeed feed(input);
  // Handle returns true for a key it has a use for; without that the rest would mean nothing.
  ASSERT_TRUE(feed.Handle(Key(GetParam().scancode, true)));
  input.Latch();
  EXPECT_TRUE(input.KeyDown(GetParam().key));
  feed.Handle(Key(GetParam().scancode, true, true));  // auto-repeat changes nothing
  input.Latch();
  EXPECT_TRUE(input.Key(GetParam().key));
  // The repeat must not look like a second press, or a held key would strike again and again.
  EXPECT_FALSE(input.KeyDown(GetParam().key));
  feed.Handle(Key(GetParam().scancode, false));
  input.Latch();
  EXPECT_TRUE(input.KeyUp(GetParam().key));
}

// Some game keys have two sources: Left and A both hold LeftArrow, Escape and the system's back
// key both hold Escape. Test names come from SDL's scancode names, passed through Identifier
// because gtest allows no spaces or punctuation in them.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardKeys,
    ::testing::Values(KeyCase{SDL_SCANCODE_Z, KeyCode::Z}, KeyCase{SDL_SCANCODE_X, KeyCode::X},
                      KeyCase{SDL_SCANCODE_C, KeyCode::C}, KeyCase{SDL_SCANCODE_V, KeyCode::V},
                      KeyCase{SDL_SCANCODE_P, KeyCode::P}, KeyCase{SDL_SCANCODE_SPACE, KeyCode::Space},
                      KeyCase{SDL_SCANCODE_ESCAPE, KeyCode::Escape}, KeyCase{SDL_SCANCODE_AC_BACK, KeyCode::Escape},
                      KeyCase{SDL_SCANCODE_LEFT, KeyCode::LeftArrow}, KeyCase{SDL_SCANCODE_A, KeyCode::LeftArrow},
                      KeyCase{SDL_SCANCODE_W, KeyCode::UpArrow}, KeyCase{SDL_SCANCODE_DOWN, KeyCode::DownArrow}),
    [](const auto& info) { return testsupport::Identifier(SDL_GetScancodeName(info.param.scancode)); });

TEST(KeyboardFeed, ArrowsAndWasdDriveTheAxesAndCancelOut) {
  Input input;
  platform::KeyboardFeed feed(input);
  feed.Handle(Key(SDL_SCANCODE_D, true));
  feed.Handle(Key(SDL_SCANCODE_UP, true));
  input.Latch();
  EXPECT_EQ(input.Axis(Input::kHorizontal), 1.0f);
  EXPECT_EQ(input.Axis(Input::kVertical), 1.0f);
  feed.Handle(Key(SDL_SCANCODE_LEFT, true));
  input.Latch();
  // D still holds the axis at +1 and Left adds -1, which makes 0.
  EXPECT_EQ(input.Axis(Input::kHorizontal), 0.0f);
  feed.Handle(Key(SDL_SCANCODE_D, false));
  input.Latch();
  // With D up, Left alone is left.
  EXPECT_EQ(input.Axis(Input::kHorizontal), -1.0f);
  // Left has had no key-up event, so this alone must let go of it.
  feed.ReleaseAll();
  input.Latch();
  EXPECT_EQ(input.Axis(Input::kHorizontal), 0.0f);
  EXPECT_FALSE(input.Key(KeyCode::LeftArrow));
  // Q has no binding, and Handle says so by returning false.
  EXPECT_FALSE(feed.Handle(Key(SDL_SCANCODE_Q, true)));
}

// The controller layout the game ships with.
platform::GamepadBindings ShippedBindings() {
  // The world lives only inside this function; the bindings are returned by value and outlast it.
  testsupport::TestWorld world;
  return game::LoadGamepadBindings(world.engine().resources());
}

TEST(GamepadFeed, ButtonsAreTheFightKeys) {
  Input input;
  platform::GamepadFeed pad(input, ShippedBindings());
  const std::pair<SDL_GameControllerButton, KeyCode> map[] = {{SDL_CONTROLLER_BUTTON_A, KeyCode::Space},
                                                              {SDL_CONTROLLER_BUTTON_X, KeyCode::Z},
                                                              {SDL_CONTROLLER_BUTTON_Y, KeyCode::X},
                                                              {SDL_CONTROLLER_BUTTON_B, KeyCode::C},
                                                              {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::V},
                                                              {SDL_CONTROLLER_BUTTON_START, KeyCode::Escape}};
  // Each button is released before the next is pressed, so one key's state cannot stand in for
  // another's.
  for (const auto& [button, key] : map) {
    pad.Handle(Button(button, true));
    input.Latch();
    EXPECT_TRUE(input.KeyDown(key)) << platform::KeyName(key);
    pad.Handle(Button(button, false));
    input.Latch();
    EXPECT_TRUE(input.KeyUp(key)) << platform::KeyName(key);
  }
}

// One pad goes through full tilt, rest and then the d-pad, so each step also checks that the one
// before has let go.
TEST(GamepadFeed, TheStickDrivesTheAxesPastItsDeadZoneWithUpPositive) {
  Input input;
  platform::GamepadFeed pad(input, ShippedBindings());
  pad.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
  // SDL's vertical axis grows downwards, so a negative reading has to come out as +1.
  pad.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767));  // pushed up
  input.Latch();
  EXPECT_FLOAT_EQ(input.Axis(Input::kHorizontal), 1.0f);
  EXPECT_FLOAT_EQ(input.Axis(Input::kVertical), 1.0f);
  // Past the dead zone the stick holds the arrow keys as well as the axes.
  EXPECT_TRUE(input.Key(KeyCode::RightArrow));
  EXPECT_TRUE(input.Key(KeyCode::UpArrow));
  // About 9% of full tilt, inside the dead zone, so the axis must read exactly 0 and the arrow key
  // must be released.
  pad.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000));  // resting drift
  pad.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTY, 0));
  input.Latch();
  EXPECT_EQ(input.Axis(Input::kHorizontal), 0.0f);
  EXPECT_FALSE(input.Key(KeyCode::RightArrow));
  // The d-pad stands in while the stick rests; the trigger powers up.
  pad.Handle(Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
  // About 92% of the trigger's travel, enough to count as a press.
  pad.Handle(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
  input.Latch();
  EXPECT_EQ(input.Axis(Input::kHorizontal), -1.0f);
  EXPECT_TRUE(input.Key(KeyCode::LeftArrow));
  EXPECT_TRUE(input.KeyDown(KeyCode::P));
}

// Uses bindings built in the test in place of the shipped ones, and checks that none of the
// shipped keys come through.
TEST(GamepadFeed, FollowsTheBindingsItIsGiven) {
  Input input;
  platform::GamepadBindings swapped;
  // A and X trade the keys they have in the shipped layout; the other buttons have none.
  swapped.buttons = {{"a", KeyCode::Z}, {"x", KeyCode::Space}};
  swapped.rightTrigger = KeyCode::Escape;
  platform::GamepadFeed pad(input, swapped);
  pad.Handle(Button(SDL_CONTROLLER_BUTTON_A, true));
  pad.Handle(Button(SDL_CONTROLLER_BUTTON_Y, true));  // unbound here
  pad.Handle(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
  input.Latch();
  EXPECT_TRUE(input.KeyDown(KeyCode::Z));
  // Space is A's shipped key and now belongs to X, which is not pressed.
  EXPECT_FALSE(input.Key(KeyCode::Space));
  // Y holds X in the shipped layout, so this would fail if unbound buttons fell back to it.
  EXPECT_FALSE(input.Key(KeyCode::X));
  EXPECT_TRUE(input.KeyDown(KeyCode::Escape));
  EXPECT_FALSE(input.Key(KeyCode::P));
}

struct BadBindingCase {
  const char* name;
  // The whole text of the bindings file.
  const char* json;
  // The JSON path the error should report.
  const char* path;
};

class BadGamepadBindings : public ::testing::TestWithParam<BadBindingCase> {};

TEST_P(BadGamepadBindings, AreAnErrorNamingFileAndPlace) {
  testsupport::TempDir assets;
  std::filesystem::create_directories(assets.path() / "input");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the loader reads it.
  std::ofstream(assets.path() / game::kGamepadBindingsFile) << GetParam().json;
  // The temporary folder is the whole assets folder here, so the shipped bindings cannot be picked
  // up.
  testsupport::TestWorld world(assets.path());
  try {
    game::LoadGamepadBindings(world.engine().resources());
    // Reached only when the loader throws nothing.
    FAIL() << "accepted " << GetParam().json;
  } catch (const platform::AssetError& e) {
    EXPECT_EQ(e.file, game::kGamepadBindingsFile);
    EXPECT_EQ(e.jsonPath, GetParam().path);
  }
}

// Each file has one thing wrong. A bad value is reported by its place in the list, such as
// $.buttons[0].key, and a missing list by the path where it should be.
INSTANTIATE_TEST_SUITE_P(
    Files, BadGamepadBindings,
    ::testing::Values(BadBindingCase{"UnknownButton", R"({"buttons": [{"button": "turbo", "key": "Z"}]})",
                                     "$.buttons[0].button"},
                      BadBindingCase{"UnknownKey", R"({"buttons": [{"button": "a", "key": "Q"}]})", "$.buttons[0].key"},
                      BadBindingCase{"NoButtons", R"({"rightTrigger": "P"})", "$.buttons"}),
    [](const ::testing::TestParamInfo<BadBindingCase>& info) { return std::string(info.param.name); });

}  // namespace
