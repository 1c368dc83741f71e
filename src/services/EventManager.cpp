#include "services/EventManager.h"

#include <array>

#include "meta/DataFunctions.h"
#include "platform/assets/Fields.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/GameAnalytics.h"

namespace game {
namespace {

using platform::PlayerPrefs;

// Milestones of the two counts. A rewarded count runs at twice the milestone's number,
// because unlocking a fighter by an advert counts two rewards.
constexpr std::array<int, 10> kMilestones{1, 3, 5, 10, 15, 20, 25, 30, 35, 40};

void Send(const std::string& eventName) {
  if (!eventName.empty() && GameAnalytics::gameAnalytics) GameAnalytics::gameAnalytics->LogEvent(eventName);
}

}  // namespace

void EventManager::DescribeFields(platform::Fields<EventManager>&) {}

void EventManager::Start() {
  _interNumber = PlayerPrefs::GetInt(kInterNumberKey, _interNumber);
  _rewardNumber = PlayerPrefs::GetInt(kRewardNumberKey, _rewardNumber);
}

std::string EventManager::InterMilestone(int count) {
  for (int m : kMilestones) {
    if (count == m) return "Inter_ad_" + std::to_string(m);
  }
  return "";
}

std::string EventManager::RewardMilestone(int count) {
  for (int m : kMilestones) {
    if (count == 2 * m) return "Rewarded_ad_" + std::to_string(m);
  }
  return "";
}

// Stored without a flush: the store is written at the next flush or a clean exit.
void EventManager::InterNumber() {
  _interNumber = DataFunctions::AddToCount(_interNumber, 1);
  PlayerPrefs::SetInt(kInterNumberKey, _interNumber);
  Send(InterMilestone(_interNumber));
}

void EventManager::RewardNumber() {
  _rewardNumber = DataFunctions::AddToCount(_rewardNumber, 1);
  PlayerPrefs::SetInt(kRewardNumberKey, _rewardNumber);
  Send(RewardMilestone(_rewardNumber));
}

}  // namespace game
