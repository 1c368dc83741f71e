// The settings panel (template "UI/Settings") shown on its own under a canvas, beside the
// sound players: its buttons change the saved settings, and the mixer follows at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Screen.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameSetup.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"

namespace {

using platform::PlayerPrefs;

// Each test gets a fresh world with the sound players and the panel side by side in one scene.
// Clicks therefore act on the same `noise` and `music` components whose volumes the tests read,
// and no test calls the mixer itself to apply a setting.
class SettingsPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    game::SetUpGame(world.engine());
    // Written before the panel exists, so every test starts from the first-start values. The
    // on/off tests rely on this: they expect "Check" before the first click.
    game::DataFunctions::ApplyFirstStartDefaults();
    platform::Resources& r = world.engine().resources();
    platform::GameObject* players = r.Instantiate(r.LoadTemplate("Audio/SoundPlayers"), world.scene());
    noise = players->GetComponent<game::MakeNoise>();
    music = players->GetComponent<game::GiveMeTheMusic>();
    platform::GameObject* canvas = world.scene().CreateGameObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    panel = r.Instantiate(r.LoadTemplate("UI/Settings"), world.scene(), canvas->transform());
    // Gives the new objects a frame before a test reads their labels and pictures.
    world.Frames(1);
  }
  // A failed ASSERT leaves only this helper, not the calling test, so after a missed press the
  // frame is skipped and the caller carries on to its own checks.
  void Click(const std::string& name) {
    ASSERT_TRUE(platform::UiEvents::Click(world.scene().Find(name))) << name << " took no press";
    world.Frames(1);
  }
  std::string Label(const std::string& button) {
    return world.scene().Find(button)->GetComponentInChildren<platform::Text>()->text;
  }
  // What the on/off button's state picture shows.
  std::string Picture(const std::string& button) {
    // The picture is a separate object named after its button, so "SoundToggle" is looked up as
    // "SoundToggleState".
    return world.scene().Find(button + "State")->GetComponent<platform::Image>()->sprite.name;
  }
  testsupport::TestWorld world;
  // The three pointers only refer to objects in the world's scene; SetUp fills them anew for each
  // test.
  game::MakeNoise* noise = nullptr;
  game::GiveMeTheMusic* music = nullptr;
  platform::GameObject* panel = nullptr;
};

TEST_F(SettingsPanel, IsTheObjectTheMenuShowsWithItsVersionLabel) {
  EXPECT_EQ(panel->name, "Settings");
  platform::GameObject* info = world.scene().Find("Info");
  ASSERT_NE(info, nullptr);
  EXPECT_NE(info->GetComponent<platform::Text>(), nullptr);
}

struct ToggleCase {
  std::string name;
  std::string button;
  std::string key;
};

class OnOffToggle : public SettingsPanel, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(OnOffToggle, EachClickFlipsTheSavedValueAndItsPicture) {
  const ToggleCase& c = GetParam();
  EXPECT_EQ(Picture(c.button), "Check");
  Click(c.button);
  // The fallback of -1 is neither saved value, so a key that was never written fails here instead
  // of passing for "off".
  EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 0);
  EXPECT_EQ(Picture(c.button), "Close");
  Click(c.button);
  EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 1);
  EXPECT_EQ(Picture(c.button), "Check");
}

INSTANTIATE_TEST_SUITE_P(SettingsPanel, OnOffToggle,
                         ::testing::Values(ToggleCase{"sound", "SoundToggle", game::Config::PP_Sound},
                                           ToggleCase{"music", "MusicToggle", game::Config::PP_Music},
                                           ToggleCase{"vibration", "VibrationToggle", game::Config::PP_Haptic}),
                         testsupport::ByName());

TEST_F(SettingsPanel, TurningSoundOffSilencesTheEffectsAtOnce) {
  noise->PlaySFX("Whoosh");
  // Makes sure something is audible first; otherwise the zero volumes after the click would prove
  // nothing.
  ASSERT_GT(noise->_sources[0]->volume, 0.0f);
  Click("SoundToggle");
  for (platform::AudioSource* s : noise->_sources) EXPECT_EQ(s->volume, 0.0f);
  // With sound off, a new request must leave no source whose object is named after the effect.
  noise->PlaySFX("NormalHit");
  for (platform::AudioSource* s : noise->_sources) EXPECT_NE(s->gameObject()->name, "NormalHit");
}

TEST_F(SettingsPanel, TheMusicFollowsItsSettingBothWays) {
  music->PlayMusic("Game");
  ASSERT_NE(music->_source, nullptr);
  // Kept so that turning the music back on is compared with the level it had before, not with a
  // fixed number.
  const float playing = music->_source->volume;
  ASSERT_GT(playing, 0.0f);
  Click("MusicToggle");
  EXPECT_EQ(music->_source->volume, 0.0f);
  Click("MusicToggle");
  EXPECT_FLOAT_EQ(music->_source->volume, playing);
}

TEST_F(SettingsPanel, EveryButtonIsAtLeastNineMillimetresOnASixInchPhone) {
  platform::Screen::SetSize(2400, 1080);
  // The rectangles are read only after a frame at the new size.
  world.Frames(1);
  // Six inches are 152.4 mm along the diagonal, which is about 2631.8 pixels here, so a pixel is
  // about 0.058 mm and nine millimetres need about 155.4 pixels.
  const double mmPerPixel = 6.0 * 25.4 / std::hypot(2400.0, 1080.0);
  for (const char* name :
       {"SoundToggle", "MusicToggle", "VibrationToggle", "JoystickToggle", "TouchControlsToggle", "SettingsClose"}) {
    const platform::Rect r = world.scene().System<platform::UiSystem>().NodeOf(world.scene().Find(name))->screenRect();
    // The shorter side decides, so a wide but flat button fails.
    EXPECT_GE(std::min(r.width(), r.height()) * mmPerPixel, 9.0) << name;
    EXPECT_GE(r.min.y, 0.0f) << name;
    EXPECT_LE(r.max.y, 1080.0f) << name;
  }
}

TEST_F(SettingsPanel, TheJoystickButtonSwitchesTheVariantAndSaysWhichOne) {
  EXPECT_EQ(Label("JoystickToggle"), "Fixed");
  Click("JoystickToggle");
  EXPECT_EQ(PlayerPrefs::GetInt(game::Config::PP_DynmJoy, -1), 1);
  EXPECT_EQ(Label("JoystickToggle"), "Follows the thumb");
  Click("JoystickToggle");
  EXPECT_EQ(PlayerPrefs::GetInt(game::Config::PP_DynmJoy, -1), 0);
  EXPECT_EQ(Label("JoystickToggle"), "Fixed");
}

TEST_F(SettingsPanel, TheTouchButtonsSettingStepsThroughItsThreeModes) {
  EXPECT_EQ(Label("TouchControlsToggle"), "Automatic");
  // Each pair is the state after one more click. The panel starts on 0, "Automatic", and the third
  // click wraps round to it.
  const std::pair<int, const char*> steps[] = {{1, "Always"}, {2, "Never"}, {0, "Automatic"}};
  for (const auto& [saved, label] : steps) {
    Click("TouchControlsToggle");
    EXPECT_EQ(PlayerPrefs::GetInt(game::Config::PP_TouchControls, -1), saved);
    EXPECT_EQ(Label("TouchControlsToggle"), label);
  }
}

}  // namespace
