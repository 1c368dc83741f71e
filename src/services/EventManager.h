#pragma once
// Counts interstitial occasions and rewarded-ad completions across runs of the game and
// reports milestones of both counts. The counts live in the preferences ("InterNumber",
// "RewardNumber"); every scene that counts has its own EventManager, which reads them back
// at its first frame.
#include <string>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace game {

class EventManager : public platform::Behaviour {
 public:
  static constexpr const char* kInterNumberKey = "InterNumber";
  static constexpr const char* kRewardNumberKey = "RewardNumber";
  static void DescribeFields(platform::Fields<EventManager>& f);

  int _rewardNumber = 0;
  int _interNumber = 0;

  void Start() override;
  void InterNumber();
  void RewardNumber();

  // The milestone event of a count, or "" when the count is no milestone.
  static std::string InterMilestone(int count);
  static std::string RewardMilestone(int count);
};

}  // namespace game
