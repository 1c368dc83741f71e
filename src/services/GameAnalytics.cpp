/*
 * Turns calls from the game into named events with string parameters and hands them to a
 * LocalAnalytics service. Awake builds the service from the settings and starts a coroutine that
 * asks for its status; the answer reaches OnDependencyStatus, which sets _canUseAnalytics when the
 * service is available. The public event methods test that flag before they call Send.
 */
#include "services/GameAnalytics.h"
#include "platform/assets/Fields.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Objects.h"
#include "services/LocalAnalytics.h"
#include "services/ServiceSettings.h"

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
  platform::Engine& engine = platform::Engine::Current();
  const AnalyticsSettings settings = ServiceSettings::Load(engine.resources()).analytics;
  std::filesystem::path folder = engine.options().dataDir;
  // An empty dataDir option means the default folder; the file name from the settings is appended
  // to whichever is used.
  if (folder.empty()) folder = platform::Engine::DefaultDataDir();
  service_ = std::make_unique<LocalAnalytics>(folder / settings.file, settings.enabled);
  // Must come after service_ is set, because the coroutine uses the pointer without testing it.
  StartCoroutine(CheckDependencies());
}

void GameAnalytics::OnDestroy() {
  // Only the registered object clears the pointer, so the end of a duplicate leaves the first one
  // reachable.
  if (gameAnalytics == this) gameAnalytics = nullptr;
}

// The check answers asynchronously, one frame after it was asked, like a real service's
// start-up; what is sent before that is lost.
platform::Routine GameAnalytics::CheckDependencies() {
  co_await platform::NextFrame();
  service_->CheckDependencies([this](DependencyStatus status) { OnDependencyStatus(status); });
}

void GameAnalytics::OnDependencyStatus(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      // The other two answers leave the flag false, so events go on being dropped without further
      // messages.
      _canUseAnalytics = true;
      break;
    case DependencyStatus::TurnedOff:  // the player's choice, not a fault
      platform::Log::Info("Analytics is turned off in the settings.");
      break;
    case DependencyStatus::UnavailableOther:
      platform::Log::Error("Could not resolve all analytics dependencies: UnavailableOther");
      break;
  }
}

void GameAnalytics::Send(const std::string& eventName, const AnalyticsParams& params) {
  if (service_) service_->Send(eventName, params);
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
  // Losing level 3 sends "level_up_3_fail": the level is part of the event's name, not a
  // parameter.
  Send("level_up_" + std::to_string(currentLevel) + "_fail", {});
}

}  // namespace game
