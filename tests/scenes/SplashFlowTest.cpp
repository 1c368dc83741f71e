// The splash scene as the game starts on it: first-start defaults, the frame rate, and the
// main menu loaded behind the title and shown only once the title has played its exit.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "meta/GlobalVariables.h"
#include "platform/anim/Animator.h"
#include "platform/core/Objects.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "scenes/GameSetup.h"
#include "services/SplashScene.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"

namespace {

using platform::PlayerPrefs;

// Until the real main menu is part of the build, a scene of that name with one marker object.
void BuildStandInMenu(platform::Scene& scene) { scene.CreateGameObject("StandInMenu"); }

class SplashFlow : public ::testing::Test {
 protected:
  void SetUp() override { game::SetUpGame(world.engine()); }
  void WithMenu() { world.engine().scenes().Register(game::SplashScene::kMenuScene, BuildStandInMenu); }
  void Start() { world.engine().scenes().LoadScene("Splash"); }
  std::string SceneName() { return world.scene().name(); }
  game::SplashScene* Splash() { return platform::Objects::FindObjectOfType<game::SplashScene>(); }
  // Frames until the active scene is `name`; the frame count, or nullopt within `most` frames.
  std::optional<int> FramesUntil(const std::string& name, int most) {
    for (int i = 1; i <= most; ++i) {
      world.Frames(1);
      if (SceneName() == name) return i;
    }
    return std::nullopt;
  }
  testsupport::TestWorld world;
};

struct DefaultsCase {
  std::string name;
  std::optional<int> stored;  // what "So", "Mu" and "Ha" hold before the start; nullopt: absent
  int expected;
};

class FirstStartDefaults : public SplashFlow, public ::testing::WithParamInterface<DefaultsCase> {};

TEST_P(FirstStartDefaults, TheSplashWritesOnlyWhatIsAbsent) {
  const DefaultsCase& c = GetParam();
  const std::string keys[] = {game::Config::PP_Sound, game::Config::PP_Music, game::Config::PP_Haptic};
  for (const std::string& key : keys) {
    if (c.stored) PlayerPrefs::SetInt(key, *c.stored);
  }
  Start();
  world.Frames(1);
  for (const std::string& key : keys) {
    EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), c.expected) << key;
  }
}

INSTANTIATE_TEST_SUITE_P(Splash, FirstStartDefaults,
                         ::testing::Values(DefaultsCase{"fresh install", std::nullopt, 1},
                                           DefaultsCase{"turned off earlier", 0, 0},
                                           DefaultsCase{"left on earlier", 1, 1}),
                         testsupport::ByName());

TEST_F(SplashFlow, FixesTheFrameRateOnItsFirstFrame) {
  Start();
  EXPECT_NE(world.engine().targetFrameRate, game::SplashScene::kFrameRate);
  world.Frames(1);
  EXPECT_EQ(world.engine().targetFrameRate, game::SplashScene::kFrameRate);
}

TEST_F(SplashFlow, TheMenuWaitsForTheSplashExitHoweverEarlyItLoaded) {
  WithMenu();
  Start();
  // Let the load begin and finish, then freeze the title before its exit.
  for (int i = 0; i < 120 && !(Splash() && Splash()->asy && Splash()->asy->progress >= 0.9f); ++i) world.Frames(1);
  ASSERT_TRUE(Splash()->asy) << "the title never asked for the menu";
  ASSERT_FLOAT_EQ(Splash()->asy->progress, 0.9f);
  platform::Animator* title = Splash()->_animator;
  ASSERT_NE(title, nullptr);
  title->speed = 0.0f;
  EXPECT_EQ(FramesUntil(game::SplashScene::kMenuScene, 600), std::nullopt) << "the menu showed before the exit";
  EXPECT_EQ(SceneName(), "Splash");
  EXPECT_FALSE(Splash()->asy->isDone);

  title->speed = 1.0f;
  // The rest of the title and its exit, and a frame or two for the switch.
  EXPECT_NE(FramesUntil(game::SplashScene::kMenuScene, 300), std::nullopt);
  EXPECT_NE(platform::Objects::Find("StandInMenu"), nullptr);
}

// The real menu behind the splash: a first start goes on from it to the onboarding level.
TEST_F(SplashFlow, AFirstStartGoesThroughTheMenuToTheOnboardingLevel) {
  game::GlobalVariables::_level = 7;
  Start();
  ASSERT_NE(FramesUntil("Level", 900), std::nullopt);
  EXPECT_EQ(game::GlobalVariables::_level, game::DataFunctions::OnboardingLevel);
  EXPECT_TRUE(game::DataFunctions::HasData("user_num_one"));
  game::GlobalVariables::_level = 0;
}

}  // namespace
