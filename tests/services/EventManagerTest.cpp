/*
 * Checks which analytics events the ad counters send and where a sent event ends up. The base
 * fixture opens an in-memory trace, adds the gateway and runs two frames before a test sends
 * anything. The milestone cases then store a count, let an EventManager read it, and compare the
 * traced names and the new stored count. The remaining tests look at the JSON lines file in the
 * data folder as well, once with analytics on and once with assets that turn it off.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "meta/TraceEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Trace.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/EventManager.h"
#include "services/GameAnalytics.h"
#include "support/TestWorld.h"

namespace {

using game::EventManager;
using game::GameAnalytics;
using Names = std::vector<std::string>;

Names SentNames() {
  Names names;
  for (const auto& line : platform::Trace::Events(game::trace::kAnalytics)) names.push_back(line["name"]);
  return names;
}

// A missing file gives an empty list, while a line that is not complete JSON makes parse throw and
// so fails the test.
std::vector<nlohmann::json> FileLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// A world whose analytics gateway has reported itself usable (or not, when turned off).
class AnalyticsWorld : public ::testing::Test {
 protected:
  // The world is built with the fixture, before SetUp runs, so a derived fixture has to choose its
  // assets folder through this constructor.
  explicit AnalyticsWorld(std::filesystem::path assets = OA_DEFAULT_ASSETS) : world(std::move(assets)) {}
  void SetUp() override {
    platform::Trace::OpenMemory();
    gateway = world.scene().CreateGameObject("GameAnalytics")->AddComponent<GameAnalytics>();
    world.Frames(2);
  }
  void TearDown() override { platform::Trace::Close(); }
  std::filesystem::path file() const { return world.dataDir() / "analytics.jsonl"; }

  testsupport::TestWorld world;
  GameAnalytics* gateway = nullptr;
};

struct MilestoneCase {
  const char* name;
  const char* key;  // the stored count
  int stored;
  int calls;
  // Event names in the order they are sent; empty when the calls should pass no milestone.
  Names sent;
};

class Milestones : public AnalyticsWorld, public ::testing::WithParamInterface<MilestoneCase> {};

TEST_P(Milestones, ACountSendsItsMilestoneOnceAndIsStored) {
  const MilestoneCase& c = GetParam();
  // Must come before the counter's first frame, or the counter would not start from this value.
  platform::PlayerPrefs::SetInt(c.key, c.stored);
  auto* counter = world.scene().CreateGameObject("EventManager")->AddComponent<EventManager>();
  world.Frames(1);  // the counts are read back at the first frame
  const bool inter = std::string(c.key) == EventManager::kInterNumberKey;
  for (int i = 0; i < c.calls; ++i) inter ? counter->InterNumber() : counter->RewardNumber();
  EXPECT_EQ(SentNames(), c.sent);
  // The count grows on each call, milestone or not: 4 stored and 6 calls end at 10, having sent
  // the events for 5 and 10 on the way.
  EXPECT_EQ(platform::PlayerPrefs::GetInt(c.key, -1), c.stored + c.calls);
}

// Reward milestones carry half the count: 2 sends number 1, 6 sends number 3 and 80 sends number
// 40. The last case runs on to 81 to show that nothing follows.
INSTANTIATE_TEST_SUITE_P(
    Counts, Milestones,
    ::testing::Values(
        MilestoneCase{
            "FirstInterstitialSendsInterAd1AndTheSecondNothing", EventManager::kInterNumberKey, 0, 2, {"Inter_ad_1"}},
        MilestoneCase{
            "InterstitialCountsPassingFiveAndTen", EventManager::kInterNumberKey, 4, 6, {"Inter_ad_5", "Inter_ad_10"}},
        MilestoneCase{"InterstitialCountAtFortyGrowsSilently", EventManager::kInterNumberKey, 40, 3, {}},
        MilestoneCase{
            "FirstRewardSendsNothingTheSecondRewardedAd1", EventManager::kRewardNumberKey, 0, 2, {"Rewarded_ad_1"}},
        MilestoneCase{"SixRewardsAreMilestoneThree", EventManager::kRewardNumberKey, 5, 1, {"Rewarded_ad_3"}},
        MilestoneCase{"EightyRewardsAreTheLastMilestone", EventManager::kRewardNumberKey, 79, 2, {"Rewarded_ad_40"}}),
    [](const ::testing::TestParamInfo<MilestoneCase>& info) { return std::string(info.param.name); });

class AnalyticsFile : public AnalyticsWorld {};

TEST_F(AnalyticsFile, EveryEventIsOneJsonLineInTheDataFolderAndInTheTrace) {
  gateway->LogEvent("lvl_3_start");
  gateway->InterstitialAd();
  const std::vector<nlohmann::json> lines = FileLines(file());
  // Stops the test before the indexing below if a line is missing.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "lvl_3_start");
  EXPECT_EQ(lines[1]["name"], GameAnalytics::kAdImpressionEvent);
  EXPECT_EQ(lines[1]["params"]["Ad_Type"], "Interstitial_Ad");
  EXPECT_TRUE(lines[1].contains("frame") && lines[1].contains("t"));
  EXPECT_EQ(SentNames(), (Names{"lvl_3_start", GameAnalytics::kAdImpressionEvent}));
}

class AnalyticsTurnedOff : public AnalyticsWorld {
 protected:
  // Same set-up as the base, but with fixture assets under which the gateway stays unusable even
  // after its two frames.
  AnalyticsTurnedOff() : AnalyticsWorld(testsupport::FixturePath("analytics-off")) {}
};

TEST_F(AnalyticsTurnedOff, NothingIsWrittenOrTracedButTheCountsAreStillKept) {
  auto* counter = world.scene().CreateGameObject("EventManager")->AddComponent<EventManager>();
  world.Frames(1);
  gateway->LogEvent("lvl_1_start");
  counter->InterNumber();
  EXPECT_FALSE(gateway->_canUseAnalytics);
  EXPECT_FALSE(std::filesystem::exists(file()));
  EXPECT_TRUE(SentNames().empty());
  EXPECT_EQ(platform::PlayerPrefs::GetInt(EventManager::kInterNumberKey, 0), 1);
}

}  // namespace
