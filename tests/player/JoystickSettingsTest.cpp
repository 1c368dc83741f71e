/*
 * Checks that one stored integer decides which of two joystick objects is active and which label
 * the toggle button shows. The joysticks and the button share nothing but that stored value: each
 * reads it when its object is activated, and a click saves the other value. So a test has to save
 * the choice before it activates the holder or makes the button, and a click reaches the joysticks
 * only at their next activation.
 */
#include <gtest/gtest.h>

#include "audio/MakeNoise.h"
#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/DynmJoyOnOff.h"
#include "player/JoystickSetup.h"
#include "support/TestWorld.h"

using game::Config;
using game::DataFunctions;
using game::DynmJoyOnOff;
using game::JoystickSetup;

namespace {

// Two joystick variants and a set-up object that is enabled by hand.
struct Joysticks {
  explicit Joysticks(platform::Scene& scene) {
    fixed = scene.CreateGameObject("FixedJoystick");
    dynamic = scene.CreateGameObject("DynamicJoystick");
    holder = scene.CreateGameObject("Joysticks");
    // Adding the component to an inactive object keeps JoystickSetup from being enabled before its
    // list is filled. Each test activates the holder itself once the stored value is in place.
    holder->SetActive(false);
    setup = holder->AddComponent<JoystickSetup>();
    setup->_joysticks = {fixed, dynamic};
  }
  platform::GameObject* fixed;
  platform::GameObject* dynamic;
  platform::GameObject* holder;
  JoystickSetup* setup;
};

// Returns a live button whose label is already set. The texts go in while the object is inactive,
// because activation picks the label from them.
DynmJoyOnOff* MakeButton(platform::Scene& scene) {
  platform::GameObject* o = scene.CreateGameObject("JoystickButton");
  o->SetActive(false);
  auto* button = o->AddComponent<DynmJoyOnOff>();
  button->_textsForJoysticks = {"Fixed joystick", "Dynamic joystick"};
  o->SetActive(true);
  return button;
}

}  // namespace

TEST(JoystickSetup, ShowsTheSavedVariantOnly) {
  struct Case {
    int saved;  // -1: never saved
    bool fixedShown;
    bool dynamicShown;
  };
  for (const Case& c : {Case{-1, true, false}, Case{0, true, false}, Case{1, false, true}}) {
    testsupport::TestWorld world;
    // -1 writes nothing, so that case runs with the key absent and expects the same result as a
    // stored 0.
    if (c.saved >= 0) DataFunctions::SaveData(Config::PP_DynmJoy, c.saved);
    Joysticks j(world.scene());
    j.holder->SetActive(true);
    EXPECT_EQ(j.fixed->activeSelf(), c.fixedShown) << "saved " << c.saved;
    EXPECT_EQ(j.dynamic->activeSelf(), c.dynamicShown) << "saved " << c.saved;
  }
}

// A hand-edited "Dj" must still leave a touch player a joystick to walk with, and a label.
TEST(JoystickSetup, AStoredChoiceOutsideTheVariantsShowsTheNearestAndKeepsTheStoredValue) {
  struct Case {
    int saved;
    bool fixedShown;
    const char* label;
  };
  for (const Case& c : {Case{7, false, "Dynamic joystick"}, Case{-3, true, "Fixed joystick"},
                        Case{2147483647, false, "Dynamic joystick"}}) {
    testsupport::TestWorld world;
    DataFunctions::SaveData(Config::PP_DynmJoy, c.saved);
    Joysticks j(world.scene());
    j.holder->SetActive(true);
    EXPECT_EQ(j.fixed->activeSelf(), c.fixedShown) << "saved " << c.saved;
    // The dynamic joystick must be the opposite of the fixed one, so exactly one of them shows.
    // For 7 the nearest index is 1, which is dynamic; for -3 it is 0, which is fixed.
    EXPECT_NE(j.dynamic->activeSelf(), c.fixedShown) << "saved " << c.saved;
    EXPECT_EQ(MakeButton(world.scene())->shownText, c.label) << "saved " << c.saved;
    // Read after both the joysticks and the button have used the value, so a write by either would
    // show up here.
    EXPECT_EQ(DataFunctions::GetIntData(Config::PP_DynmJoy), c.saved) << "written back";
  }
}

TEST(DynmJoyOnOff, ShowsTheSavedVariantsLabelAtCreation) {
  testsupport::TestWorld world;
  DataFunctions::SaveData(Config::PP_DynmJoy, 1);
  DynmJoyOnOff* button = MakeButton(world.scene());
  EXPECT_EQ(button->_id, 1);
  EXPECT_EQ(button->shownText, "Dynamic joystick");
}

TEST(DynmJoyOnOff, EachClickTogglesSavesAndRelabels) {
  testsupport::TestWorld world;
  auto* noise = world.scene().CreateGameObject("Sounds")->AddComponent<game::MakeNoise>();
  DynmJoyOnOff* button = MakeButton(world.scene());
  EXPECT_EQ(button->shownText, "Fixed joystick");
  EXPECT_EQ(noise->_played["CharSelect"], 0);
  button->OnClickEvent();
  EXPECT_EQ(noise->_played["CharSelect"], 1);
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_DynmJoy), 1);
  EXPECT_EQ(button->shownText, "Dynamic joystick");
  button->OnClickEvent();
  // Back to the first label, and the first value saved again (not just left absent).
  EXPECT_EQ(button->shownText, "Fixed joystick");
  EXPECT_TRUE(platform::PlayerPrefs::HasKey(Config::PP_DynmJoy));
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_DynmJoy), 0);
}

TEST(DynmJoyOnOff, TheNewVariantShowsWhenTheJoysticksAreNextEnabled) {
  testsupport::TestWorld world;
  Joysticks j(world.scene());
  j.holder->SetActive(true);
  DynmJoyOnOff* button = MakeButton(world.scene());
  button->OnClickEvent();
  EXPECT_TRUE(j.fixed->activeSelf());  // not yet
  // Switching the holder off and on is what makes the set-up read the value saved by the click.
  j.holder->SetActive(false);
  j.holder->SetActive(true);
  EXPECT_FALSE(j.fixed->activeSelf());
  EXPECT_TRUE(j.dynamic->activeSelf());
}
