// A new player's first two starts on one fresh data folder, each `sim --menu` with a script
// of taps: the first start goes to the onboarding level and through its lessons; the next one
// earns oranges from an advert, plays the ad-priced fighter, upgrades it, picks Normal and wins
// level 1 with the bot. The preferences file must then hold exactly what that flow saves.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "meta/TraceEvents.h"
#include "support/MenuSession.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;
using testsupport::MenuSession;
namespace trace = game::trace;

struct Start {
  MenuSession::Events events;
  json prefs;  // the file's plain values after the start

  std::vector<std::string> Named(const char* event) const {
    std::vector<std::string> names;
    for (const json& e : events)
      if (e["event"] == event) names.push_back(e["name"]);
    return names;
  }
  std::vector<json> Of(const char* event) const {
    std::vector<json> out;
    for (const json& e : events)
      if (e["event"] == event) out.push_back(e);
    return out;
  }
};

json PlainValues(const json& doc) {
  json values = json::object();
  if (doc.is_object())
    for (const auto& [key, entry] : doc.items()) values[key] = entry["value"];
  return values;
}

class MenuSessionRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<testsupport::TempDir>("oa-menu-session");
    const MenuSession session(dir_->path());
    // Both starts on one data folder.
    for (const std::vector<std::string>& args : session.Starts()) {
      const testsupport::SimRun run = MenuSession::Sim(dir_->path(), "session", args);
      starts_.push_back({run.trace, PlainValues(run.prefs)});
    }
  }
  static void TearDownTestSuite() {
    starts_.clear();
    dir_.reset();
  }
  static const Start& First() { return starts_.at(0); }
  static const Start& Next() { return starts_.at(1); }

  static std::unique_ptr<testsupport::TempDir> dir_;
  static std::vector<Start> starts_;
};

std::unique_ptr<testsupport::TempDir> MenuSessionRun::dir_;
std::vector<Start> MenuSessionRun::starts_;

TEST_F(MenuSessionRun, TheFirstStartGoesToTheOnboardingLevelAndMarksThePlayer) {
  ASSERT_EQ(starts_.size(), 2u);
  EXPECT_EQ(First().Named(trace::kScene), (std::vector<std::string>{"Splash", "Menu", "Level", "Menu"}));
  const std::vector<json> levels = First().Of(trace::kLevel);
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0]["level"], 25);
  EXPECT_EQ(First().prefs.value("user_num_one", ""), "user_num_one");
  EXPECT_TRUE(First().Named(trace::kButton).empty()) << "the lessons' panels are no menu buttons";
}

TEST_F(MenuSessionRun, TheNextStartPlaysTheMenuThenLevelOneOnNormalAndComesBack) {
  ASSERT_EQ(starts_.size(), 2u);
  EXPECT_EQ(Next().Named(trace::kScene), (std::vector<std::string>{"Splash", "Menu", "Level", "Menu"}));
  // Only the script pressed buttons: the bot, there to fight, leaves the menus alone.
  EXPECT_EQ(Next().Named(trace::kButton),
            (std::vector<std::string>{"OrangeRewardButton", "NextCharButton", "NextCharButton", "NextCharButton",
                                      "WatchAdButton", "UpgradeHealthButton", "DifficultyButton", "PlayButton",
                                      "WinMenuButton", "PrewLevelButton", "NextLevelButton"}))
      << "back in the menu on Normal the selector goes down to level 1 and up to level 2, not past it";
  const std::vector<json> levels = Next().Of(trace::kLevel);
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0]["level"], 1);
  EXPECT_EQ(levels[0]["difficulty"], 1);
  const std::vector<json> matches = Next().Of(trace::kMatch);
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_EQ(matches[0]["result"], trace::value::kCompleted);
}

// A returning player's menu left to the bot for a while: it is there to fight, so it presses
// nothing, and the menu stays as it opened.
TEST(MenuWithTheBot, TheBotLeavesTheMenuAlone) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.path() / "bot-data");
  std::ofstream(dir.path() / "bot-data" / "prefs.json")
      << json{{"user_num_one", {{"type", "string"}, {"value", "user_num_one"}}}}.dump();
  const MenuSession::Events events =
      MenuSession::Sim(dir.path(), "bot", {"sim", "--menu", "--autoplay", "--seed", "5", "--seconds", "20"}).trace;
  std::vector<std::string> scenes;
  int pressed = 0;
  for (const json& e : events) {
    if (e["event"] == trace::kScene) scenes.push_back(e["name"]);
    pressed += e["event"] == trace::kButton;
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"Splash", "Menu"}));
  EXPECT_EQ(pressed, 0);
}

// Every key the two starts leave behind, and why it is there.
TEST_F(MenuSessionRun, ThePreferencesHoldExactlyWhatTheFlowSaved) {
  ASSERT_EQ(starts_.size(), 2u);
  int picked = 0;
  for (const json& e : Next().Of(trace::kPickup))
    if (e["what"] == "orange" && e["by"] == "Player") picked += e["value"].get<int>();
  ASSERT_GT(picked, 0) << "the bot picks up the oranges its foes drop";
  constexpr int kAdvertOranges = 100;
  constexpr int kRosaId = 3;  // the fourth fighter of the carousel, ad-priced
  constexpr int kRosaHealthPrice = 20;
  const json expected = {
      // The splash's first-start defaults: vibration, music and sound on.
      {"Ha", 1},
      {"Mu", 1},
      {"So", 1},
      // The first start's marker: the next start stays in the menu.
      {"user_num_one", "user_num_one"},
      // The duel profile, stored with its defaults when the first level read it.
      {"index", 0},
      {"pvpName", "Alley Cat"},
      // The advert's oranges, less the upgrade, and what the bot picked up in level 1.
      {"OC", kAdvertOranges - kRosaHealthPrice + picked},
      // The ad-priced fighter's advert counts twice, the oranges' advert not at all.
      {"RewardNumber", 2},
      {std::to_string(kRosaId) + ".ChHUC", 1},
      {"DIFF", 1},
      {"SelectedCHid", kRosaId},
      // The interstitials: one as the fight starts, one at its end.
      {"InterNumber", 2},
      {"totalCareerFights", 1},
      {"numberWinCareer", 1},
      // Levels played, counted for the review prompt.
      {"PlayTime", 1},
      // Level 2 open on Normal; Easy and Hard have nothing stored.
      {"CityLVLn", 2},
  };
  EXPECT_EQ(Next().prefs, expected) << Next().prefs.dump();
}

}  // namespace
