#pragma once
// A house banner: a strip along the bottom of the screen naming one of the game's modes.
#include <memory>
#include <string>

#include "services/AdService.h"

namespace platform {
class GameObject;
}

namespace game {

class HouseAdService;

class HouseBanner : public BannerView {
 public:
  // The service outlives its banners.
  HouseBanner(HouseAdService& service, std::string adUnitId);

  void LoadAd() override;
  void Show() override;
  void Hide() override;
  void Destroy() override;

  bool visible() const;

 private:
  HouseAdService& service_;
  std::string adUnitId_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool loaded_ = false;
  bool wantShown_ = true;
  platform::GameObject* strip_ = nullptr;
  void Place();
};

}  // namespace game
