#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "meta/TraceEvents.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Objects.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiEvents.h"
#include "scenes/GameSetup.h"
#include "services/AdsManager.h"
#include "services/ServiceSettings.h"
#include "services/ServicesObjects.h"
#include "support/TestWorld.h"

namespace {

using game::AdMode;
using game::AdsManager;
using Whats = std::vector<std::string>;

constexpr const char* kNotReady = "Interstitial ad is not ready yet.";

// The "what" of every ad event of one kind, in order.
Whats AdEvents(const std::string& kind) {
  Whats whats;
  for (const auto& e : platform::Trace::Events(game::trace::kAd)) {
    if (e["kind"] == kind) whats.push_back(e["what"]);
  }
  return whats;
}

int LinesSaying(const std::string& text) {
  int n = 0;
  for (const platform::LogLine& l : platform::Log::Lines()) n += l.text == text;
  return n;
}

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::SetUpGame(world.engine());
    platform::Trace::OpenMemory();
    platform::Log::Clear();
  }
  void TearDown() override {
    platform::Trace::Close();
    game::ServiceSettings::adModeFromCommandLine.reset();
  }
  // A started manager whose first loads have answered.
  AdsManager* StartedManager(AdMode mode) {
    game::ServiceSettings::adModeFromCommandLine = mode;
    auto* ads = world.scene().CreateGameObject("AdsManager")->AddComponent<AdsManager>();
    world.Seconds(1.0f);
    return ads;
  }
  testsupport::TestWorld world;
};

TEST_F(AdsTest, AShowBeforeAnyAdHasLoadedOnlySaysTheInterstitialIsNotReady) {
  game::ServiceSettings::adModeFromCommandLine = AdMode::Fill;
  world.scene().CreateGameObject("AdsManager")->AddComponent<AdsManager>();
  world.Frames(1);  // the first frame asks for an interstitial at once
  EXPECT_EQ(LinesSaying(kNotReady), 1);
  EXPECT_EQ(AdEvents("interstitial"), (Whats{"load"}));
}

TEST_F(AdsTest, TwoInterstitialRequestsInARowShowOneAdAndTheSecondIsNotReady) {
  AdsManager* ads = StartedManager(AdMode::Fill);
  ASSERT_TRUE(ads->interstitialLoaded());
  ads->ShowInterstitialAd();
  ads->ShowInterstitialAd();
  EXPECT_EQ(LinesSaying(kNotReady), 2);  // the first frame's and the second request's
  world.Seconds(1.0f);
  EXPECT_EQ(AdEvents("interstitial"), (Whats{"load", "loaded", "show", "closed", "load", "loaded"}));
  EXPECT_TRUE(platform::Log::Contains("Interstitial Ad full screen content closed."));
}

struct ModeCase {
  const char* name;
  AdMode mode;
  Whats interstitial;
  Whats rewarded;
  bool rewardIsOver;
};

class AdModes : public AdsTest, public ::testing::WithParamInterface<ModeCase> {};

// Both kinds are asked for once their first loads have answered; a shown ad is replaced by a
// fresh load whether it closed or failed to open, and a failed load is never retried.
TEST_P(AdModes, EachShownAdIsReloadedAndOnlyAClosedRewardedAdEndsTheReward) {
  const ModeCase& c = GetParam();
  AdsManager* ads = StartedManager(c.mode);
  ads->ShowInterstitialAd();
  ads->ShowRewardedAd();
  EXPECT_FALSE(ads->rewardIsOver);  // never before the ad has closed
  world.Seconds(2.0f);
  EXPECT_EQ(AdEvents("interstitial"), c.interstitial);
  EXPECT_EQ(AdEvents("rewarded"), c.rewarded);
  EXPECT_EQ(ads->rewardIsOver, c.rewardIsOver);
}

INSTANTIATE_TEST_SUITE_P(Ads, AdModes,
                         ::testing::Values(ModeCase{"Fill",
                                                    AdMode::Fill,
                                                    {"load", "loaded", "show", "closed", "load", "loaded"},
                                                    {"load", "loaded", "show", "reward", "closed", "load", "loaded"},
                                                    true},
                                           ModeCase{
                                               "NoFill", AdMode::NoFill, {"load", "failed"}, {"load", "failed"}, false},
                                           ModeCase{"FailOpen",
                                                    AdMode::FailOpen,
                                                    {"load", "loaded", "show", "failed", "load", "loaded"},
                                                    {"load", "loaded", "show", "failed", "load", "loaded"},
                                                    false},
                                           ModeCase{"Off", AdMode::Off, {"load", "failed"}, {"load", "failed"}, false}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// In a window the card stays up for its seconds; a viewer who closes it early still ends the
// reward, as the close, not the reward callback, is what the requester waits for.
TEST_F(AdsTest, InAWindowARewardedCardClosedEarlyEndsTheRewardWithoutTheRewardCallback) {
  world.engine().onRender = [] {};
  AdsManager* ads = StartedManager(AdMode::Fill);
  ads->ShowRewardedAd();
  world.Seconds(1.0f);
  platform::GameObject* card = world.engine().persistentScene().Find("HouseAdCard");
  ASSERT_NE(card, nullptr) << "the card is up";
  platform::Transform* close = card->transform()->FindDeep("Close");
  ASSERT_NE(close, nullptr);
  EXPECT_FALSE(ads->rewardIsOver);
  ASSERT_TRUE(platform::UiEvents::Click(close->gameObject()));
  world.Frames(2);
  EXPECT_TRUE(ads->rewardIsOver);
  EXPECT_EQ(AdEvents("rewarded"), (Whats{"load", "loaded", "show", "closed", "load"}));
  world.engine().onRender = nullptr;
}

TEST_F(AdsTest, ASecondManagerFromASceneLoadGoesAndTheFirstKeepsItsLoadedAds) {
  world.engine().scenes().Register("Next", [](platform::Scene& s) { game::AddServicesObjects(s); });
  AdsManager* first = StartedManager(AdMode::Fill);
  world.engine().scenes().LoadScene("Next");
  world.Frames(3);
  EXPECT_EQ(AdsManager::instance, first);
  EXPECT_EQ(platform::Objects::FindObjectsOfType<AdsManager>().size(), 1u);
  EXPECT_TRUE(first->interstitialLoaded());
  EXPECT_TRUE(first->rewardedLoaded());
  EXPECT_EQ(AdEvents("interstitial"), (Whats{"load", "loaded"}));  // the duplicate loaded nothing
}

}  // namespace
