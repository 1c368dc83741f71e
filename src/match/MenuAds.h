#pragma once
// What the in-match menus ask of the advertising service: an interstitial when a level ends,
// a rewarded advert for a revive or the orange bonus, and the flag the service raises when a
// rewarded advert has closed with its reward. With no service installed nothing is shown and
// a pending reward simply stays pending.
namespace game {

class MenuAds {
 public:
  virtual ~MenuAds() = default;
  virtual void ShowInterstitialAd() = 0;
  virtual void ShowRewardedAd() = 0;

  bool rewardIsOver = false;

  // The service the menus call, or null.
  static inline MenuAds* instance = nullptr;
};

}  // namespace game
