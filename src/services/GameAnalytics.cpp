#include "services/GameAnalytics.h"
#include <nlohmann/json.hpp>
#include "platform/assets/Fields.h"

#include "meta/TraceEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Objects.h"
#include "platform/core/Trace.h"

namespace game {

GameAnalytics* GameAnalytics::gameAnalytics = nullptr;

void GameAnalytics::DescribeFields(platform::Fields<GameAnalytics>&) {}

void GameAnalytics::Awake() {
  if (!gameAnalytics) {
    gameAnalytics = this;
    platform::Objects::DontDestroyOnLoad(gameObject());
  } else {
    platform::Objects::Destroy(gameObject());
  }
  StartCoroutine(CheckDependencies());
}

void GameAnalytics::OnDestroy() {
  if (gameAnalytics == this) gameAnalytics = nullptr;
}

// The check answers asynchronously, one frame after it was asked, like a real service's
// start-up; what is sent before that is lost.
platform::Routine GameAnalytics::CheckDependencies() {
  co_await platform::NextFrame();
  OnDependencyStatus(DependencyStatus::Available);
}

void GameAnalytics::OnDependencyStatus(DependencyStatus status) {
  if (status == DependencyStatus::Available) {
    _canUseAnalytics = true;
  } else {
    platform::Log::Error("Could not resolve all analytics dependencies: Unavailable");
  }
}

void GameAnalytics::Send(const std::string& eventName,
                         const std::vector<std::pair<std::string, std::string>>& params) {
  nlohmann::json fields = {{trace::field::kName, eventName}};
  if (!params.empty()) {
    nlohmann::json p = nlohmann::json::object();
    for (const auto& [key, value] : params) p[key] = value;
    fields[trace::field::kParams] = std::move(p);
  }
  platform::Trace::EmitJson(trace::kAnalytics, std::move(fields));
}

void GameAnalytics::LogEvent(const std::string& eventName) {
  if (!_canUseAnalytics) return;
  Send(eventName, {});
}

void GameAnalytics::InterstitialAd() {
  if (!_canUseAnalytics) return;
  Send(kAdImpressionEvent, {{"Ad_Type", "Interstitial_Ad"}});
}

void GameAnalytics::RewardedAd() {
  if (!_canUseAnalytics) return;
  Send(kAdImpressionEvent, {{"Ad_Type", "Rewarded_Ad"}});
}

void GameAnalytics::BannerAd() {
  if (!_canUseAnalytics) return;
  Send(kAdImpressionEvent, {{"Ad_Type", "Banner_Ad"}});
}

void GameAnalytics::LevelUp(int currentLevel) {
  if (!_canUseAnalytics) return;
  Send("level_up_" + std::to_string(currentLevel) + "_complite", {});
  platform::Log::Info("LogEvent: LevelUp, level " + std::to_string(currentLevel));
}

void GameAnalytics::LoseLevel(int currentLevel) {
  if (!_canUseAnalytics) return;
  Send("level_up_" + std::to_string(currentLevel) + "_fail", {});
}

}  // namespace game
