#pragma once
// A loaded house advert (see HouseAdService): shown once, then spent.
#include <memory>
#include <string>

#include "services/AdService.h"
#include "services/ServiceSettings.h"

namespace platform {
class GameObject;
}

namespace game {

class HouseAdService;

class HouseAd : public FullScreenAd, public std::enable_shared_from_this<HouseAd> {
 public:
  // The service outlives its ads (the ads manager holds both, the service longest).
  HouseAd(HouseAdService& service, AdKind kind, std::string adUnitId, HouseAdCard card);
  ~HouseAd() override;

  bool CanShowAd() const override;
  void Show(std::function<void(const AdReward&)> onReward) override;
  std::string ResponseInfo() const override;
  void Destroy() override;

  // The viewer's close button, or the card's time running out.
  void Close();
  bool cardUp() const { return card_ != nullptr; }

 private:
  // Runs fn on this ad later, unless the ad is gone by then.
  void Later(float delay, void (HouseAd::*fn)());
  void Open();
  void TimeUp();
  void TakeDownCard();

  HouseAdService& service_;
  AdKind kind_;
  std::string adUnitId_;
  HouseAdCard cardData_;
  std::function<void(const AdReward&)> onReward_;
  platform::GameObject* card_ = nullptr;
  bool shown_ = false;
  bool closed_ = false;
  bool destroyed_ = false;
  bool rewarded_ = false;
};

}  // namespace game
