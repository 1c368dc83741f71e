#pragma once
// The single gateway to the analytics service. It survives scene loads; a second one created
// by a later scene destroys itself. Every send is dropped until the service's dependency
// check has reported the service usable.
//
// Events go to the built-in analytics service (a JSON-lines file in the user's data folder,
// and the run trace as {"event":"analytics","name":...,"params":{...}}); a setting turns it off.
#include <memory>
#include <string>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/routine/Routine.h"
#include "services/AnalyticsService.h"

namespace game {

class GameAnalytics : public platform::Behaviour {
 public:
  // The service's standard name of an ad-impression event.
  static constexpr const char* kAdImpressionEvent = "ad_impression";
  static void DescribeFields(platform::Fields<GameAnalytics>& f);

  static GameAnalytics* gameAnalytics;
  bool _canUseAnalytics = false;

  void Awake() override;
  void OnDestroy() override;

  void LogEvent(const std::string& eventName);
  void InterstitialAd();
  void RewardedAd();
  void BannerAd();
  void LevelUp(int currentLevel);
  void LoseLevel(int currentLevel);

 private:
  platform::Routine CheckDependencies();
  void OnDependencyStatus(DependencyStatus status);
  void Send(const std::string& eventName, const AnalyticsParams& params);

  std::unique_ptr<AnalyticsService> service_;
};

}  // namespace game
