/*
 * Checks that the analytics gateway drops events until it is usable and that only one gateway
 * outlives a scene load. The tests send events through the gateway and read them back from an
 * in-memory trace, which is opened before each test and closed after it.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "meta/TraceEvents.h"
#include "platform/core/Objects.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Trace.h"
#include "scenes/GameSetup.h"
#include "services/GameAnalytics.h"
#include "support/TestWorld.h"

namespace {

using game::GameAnalytics;

std::vector<std::string> SentNames() {
  std::vector<std::string> names;
  for (const auto& line : platform::Trace::Events(game::trace::kAnalytics)) names.push_back(line["name"]);
  return names;
}

class GameAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::SetUpGame(world.engine());
    platform::Trace::OpenMemory();
  }
  void TearDown() override { platform::Trace::Close(); }
  testsupport::TestWorld world;
};

TEST_F(GameAnalyticsTest, DropsEventsUntilTheServiceReportsItselfUsable) {
  auto* gateway = world.scene().CreateGameObject("Analytics")->AddComponent<GameAnalytics>();
  // The shared pointer is set as soon as the component is added, before any frame has run.
  ASSERT_EQ(GameAnalytics::gameAnalytics, gateway);
  gateway->LogEvent("early");
  world.Frames(2);
  ASSERT_TRUE(gateway->_canUseAnalytics);
  gateway->LogEvent("Level Started ");
  gateway->LevelUp(3);
  gateway->RewardedAd();
  // "early" is gone for good, not queued, and names go out unchanged, down to the trailing space.
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"Level Started ", "level_up_3_complite", "ad_impression"}));
  EXPECT_EQ(platform::Trace::Events(game::trace::kAnalytics).back()["params"]["Ad_Type"], "Rewarded_Ad");
}

TEST_F(GameAnalyticsTest, TheFirstGatewaySurvivesSceneLoadsAndASecondOneGoes) {
  // The loaded scene brings its own gateway, so the surviving first one meets a duplicate that has
  // to go.
  world.engine().scenes().Register(
      "Empty", [](platform::Scene& s) { s.CreateGameObject("Analytics")->AddComponent<GameAnalytics>(); });
  auto* first = world.scene().CreateGameObject("Analytics")->AddComponent<GameAnalytics>();
  world.engine().scenes().LoadScene("Empty");
  world.Frames(2);
  EXPECT_EQ(GameAnalytics::gameAnalytics, first);
  EXPECT_EQ(platform::Objects::FindObjectsOfType<GameAnalytics>().size(), 1u);
}

}  // namespace
