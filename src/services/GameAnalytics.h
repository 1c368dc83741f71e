#pragma once
// The single gateway to the analytics service. It survives scene loads; a second one created
// by a later scene destroys itself. Every send is dropped until the service's dependency
// check has reported the service usable.
//
// Events go to the run trace as {"event":"analytics","name":...,"params":{...}}.
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/routine/Routine.h"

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
  enum class DependencyStatus { Available, Unavailable };
  platform::Routine CheckDependencies();
  void OnDependencyStatus(DependencyStatus status);
  void Send(const std::string& eventName, const std::vector<std::pair<std::string, std::string>>& params);
};

}  // namespace game
