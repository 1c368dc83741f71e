// Leaving the main menu for a fight, the fighter stopwatch, the duel's greeting and the first
// start.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "MenuWorld.h"
#include "menu/MenuManager.h"
#include "menu/UserChecker.h"
#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "meta/GlobalVariables.h"
#include "meta/TraceEvents.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "player/PlayerControl.h"
#include "services/LogPushNotifications.h"

namespace menutest {
namespace {

using game::Config;
using game::DataFunctions;
using game::GlobalVariables;
using platform::PlayerPrefs;

// The engine's clock in seconds, which the duel test compares with the times in the trace events.
float Now() { return platform::Engine::Current().time().time; }

TEST(PlayButton, SendsTheChosenFighterAndLevelAndLoadsTheLevelHalfASecondLater) {
  MenuWorld w;
  w.Open([] {
    // Level 6 is the highest unlocked, so the one step back below selects 5. Fighter 1 has to be
    // owned, or there would be no play button to tap.
    DataFunctions::SaveData(DataFunctions::LevelKey(0), 6);
    DataFunctions::SaveData(DataFunctions::CharacterKey(1), 1);
  });
  w.Tap("NextCharButton");
  w.Tap("PrewLevelButton");
  const int fights = PlayerPrefs::GetInt("totalCareerFights", 0);
  w.Tap("PlayButton");
  EXPECT_EQ(GlobalVariables::_player.path, "Fighters/Player/Mia");
  EXPECT_EQ(GlobalVariables::_level, 5);
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_SelectedCharacter_ID), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("totalCareerFights", 0), fights + 1);
  EXPECT_EQ(w.AnalyticsStartingWith("PlayButton: CharacterID: 1_Level: 5_ Difficulty: 0").size(), 1u);
  int pressed = 0;
  for (const nlohmann::json& e : platform::Trace::Events(game::trace::kButton)) pressed += e["name"] == "PlayButton";
  EXPECT_EQ(pressed, 1);
  // Checks both sides of the half second: 0.35 s is too early, and 0.55 s in all is past it.
  w.world.Seconds(0.35f);
  EXPECT_FALSE(w.InLevel());
  w.world.Seconds(0.2f);
  EXPECT_TRUE(w.InLevel());
}

TEST(OnBoardingButton, PlaysLevelOneWithThePreviousFighter) {
  MenuWorld w;
  w.Open();
  // Set after the menu has opened, so that opening cannot replace it before the button is tapped.
  GlobalVariables::_player = {"Fighters/Player/Mia"};
  w.Tap("OnBoardingButton");
  w.world.Seconds(0.6f);
  EXPECT_TRUE(w.InLevel());
  EXPECT_EQ(GlobalVariables::_level, 1);
  EXPECT_EQ(GlobalVariables::_player.path, "Fighters/Player/Mia");
  // The previous fighter is sent into the level, but the tap doesn't save it as the selected one.
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_SelectedCharacter_ID), 0);
}

// The seconds each "Character ID" event reports, in order.
std::vector<int> ReviewSeconds(MenuWorld& w) {
  std::vector<int> out;
  // The number begins right after this text; stoi stops at the first character that is no digit,
  // so whatever follows doesn't matter.
  const std::string marker = "_Time(seconds) spent on Reviewing: ";
  for (const std::string& name : w.AnalyticsStartingWith("Character ID: "))
    out.push_back(std::stoi(name.substr(name.find(marker) + marker.size())));
  return out;
}

TEST(FighterStopwatch, SwitchingEveryHalfSecondNeverReachesTwo) {
  MenuWorld w;
  w.Open();
  // The switches cover six seconds together, so a stopwatch that was not restarted at each one
  // would soon report 2 or more.
  for (int i = 0; i < 12; ++i) {
    w.m().SelectChar(1);
    w.world.Seconds(0.5f);
  }
  const std::vector<int> seconds = ReviewSeconds(w);
  ASSERT_EQ(seconds.size(), 12u);
  for (int s : seconds) EXPECT_LT(s, 2);
}

TEST(FighterStopwatch, ReportsTheWholeSecondsSpentOnTheFighterShownBefore) {
  MenuWorld w;
  w.Open();
  w.m().SelectChar(1);
  w.world.Seconds(3.2f);
  w.m().SelectChar(1);
  w.world.Seconds(1.5f);
  w.m().SelectChar(-1);
  // Each switch reports the fighter being left, in whole seconds: 0 straight after opening, 3 from
  // 3.2 and 1 from 1.5. Time on the last fighter goes unreported until another switch.
  EXPECT_EQ(ReviewSeconds(w), (std::vector<int>{0, 3, 1}));
}

TEST(DuelGreeting, SearchesThenFindsThenLoadsTheDuelLevel) {
  MenuWorld w;
  w.Open();
  EXPECT_FALSE(w.IsShown("MenuCanvas/PVP GreetingPanel"));
  EXPECT_FALSE(w.m().userInfoPanel->activeInHierarchy()) << "the duel profile waits for duel mode";
  w.Tap("DuelModeButton");
  ASSERT_TRUE(w.m().isPVP);
  const int duels = PlayerPrefs::GetInt("totalPVPFights", 0);
  const float pressed = Now();
  w.Tap("PVPButton");
  // Negative means not seen yet, as real times start at zero.
  float search = -1.0f, found = -1.0f, loaded = -1.0f;
  std::string shownText;
  // Runs frame by frame so each moment is known to about a frame, and gives up after 5 s if no
  // level loads; about 3.5 s are expected.
  while (Now() < pressed + 5.0f && loaded < 0.0f) {
    w.world.Frames(1);
    for (const nlohmann::json& e : platform::Trace::Events(game::trace::kDuel)) {
      const float t = e[game::trace::field::kT];
      if (e[game::trace::field::kWhat] == game::trace::duel::kSearch) search = t;
      if (e[game::trace::field::kWhat] == game::trace::duel::kFound) found = t;
    }
    // Taken as soon as the match is found, because the menu and its text are gone once the level
    // has loaded.
    if (found >= 0.0f && shownText.empty()) shownText = w.m().greetingText->text;
    if (w.InLevel()) loaded = Now();
  }
  constexpr float kFrame = 1.0f / 60.0f;
  EXPECT_NEAR(search - pressed, 0.5f, 2 * kFrame);
  EXPECT_NEAR(found - search, 1.5f, 2 * kFrame);
  // The load time is read from the clock after a frame and not from an event, so it gets one frame
  // more of tolerance.
  EXPECT_NEAR(loaded - found, 1.5f, 3 * kFrame);
  EXPECT_EQ(shownText, "We found it!");
  EXPECT_EQ(GlobalVariables::_level, DataFunctions::DuelLevel);
  EXPECT_EQ(PlayerPrefs::GetInt("totalPVPFights", 0), duels + 1);
}

// Back from a duel the menu opens in career mode, its duel card hidden from the first frame:
// the fighters, which copy the card into what the duel HUD shows, must copy the stored card.
TEST(DuelCard, AHiddenCardKeepsTheStoredAvatarAndNameForTheDuelHud) {
  MenuWorld w;
  w.Open([] {
    PlayerPrefs::SetInt("index", 3);
    PlayerPrefs::SetString("nameForPVPUser", "Rico");
  });
  // Gives the fighters some frames to copy the card while it is hidden.
  w.world.Frames(10);
  ASSERT_FALSE(w.m().userInfoPanel->activeInHierarchy());
  EXPECT_EQ(PlayerPrefs::GetInt("index", -1), 3);
  EXPECT_EQ(PlayerPrefs::GetString("pvpName", ""), "Rico");
  w.Tap("DuelModeButton");
  EXPECT_EQ(w.TextOf("MenuCanvas/UserInfo/ProfileCard/ProfileName"), "Rico");
}

TEST(DuelRequest, ALevelsDuelOfferOpensTheDuelSetUpOnce) {
  MenuWorld w;
  w.Open([] { PlayerPrefs::SetString("onlinePVPChoice", "onlinePVPChoice"); });
  EXPECT_TRUE(w.m().isPVP);
  EXPECT_TRUE(w.IsShown("MenuCanvas/PVPButton"));
  EXPECT_FALSE(w.IsShown("MenuCanvas/PlayButton"));
  // The request is used up when the menu opens, so the next visit starts in career mode again.
  EXPECT_FALSE(PlayerPrefs::HasKey("onlinePVPChoice"));
  ASSERT_NE(w.m().userInfoPanel, nullptr);
  EXPECT_TRUE(w.m().userInfoPanel->activeInHierarchy());
  w.Tap("CareerModeButton");
  EXPECT_FALSE(w.m().isPVP);
  EXPECT_FALSE(w.m().userInfoPanel->activeInHierarchy());
  EXPECT_TRUE(w.IsShown("MenuCanvas/PlayButton"));
  EXPECT_EQ(w.TextOf("MenuCanvas/InfoText"), w.m().careerString);
}

TEST(FirstStart, GoesToTheOnboardingLevelOnceAndThenStaysInTheMenu) {
  MenuWorld w;
  w.Open({}, false);
  EXPECT_TRUE(w.InLevel());
  EXPECT_EQ(GlobalVariables::_level, DataFunctions::OnboardingLevel);
  EXPECT_EQ(PlayerPrefs::GetString(game::UserChecker::kMarker, ""), game::UserChecker::kMarker);
  // The marker saved by the first opening is what keeps this second one in the menu.
  w.Open({}, false);
  // Leaves time for a delayed level load to show itself.
  w.world.Seconds(1.0f);
  EXPECT_FALSE(w.InLevel());
  EXPECT_NO_THROW(w.m());
}

TEST(PushNotifications, TakeTheIdentifierFromTheSettingsAndLogTheirStartOnce) {
  MenuWorld w;
  EXPECT_EQ(game::PushNotifications::AppIdSetting(w.world.engine().resources()), "orange-alley-push");
  game::LogPushNotifications fresh;
  // Drops earlier lines, so the checks below see only what the fresh object logs.
  platform::Log::Clear();
  fresh.Initialize("id-a");
  // A second start is ignored even with another identifier, which is why "id-b" must not appear in
  // the log.
  fresh.Initialize("id-b");
  EXPECT_TRUE(platform::Log::Contains(std::string(game::LogPushNotifications::kLogPrefix) + "id-a"));
  EXPECT_FALSE(platform::Log::Contains("id-b"));
}

}  // namespace
}  // namespace menutest
