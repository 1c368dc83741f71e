#pragma once
// What the game asks of an advertising service, by role: load an interstitial or a rewarded
// ad for an ad unit, ask whether a loaded ad can be shown, show it (a rewarded ad with a
// callback that receives the reward), hear that its full-screen content closed or failed to
// open, destroy it; and a banner. AdsManager is the only caller.
//
// Contract: every callback and event is delivered from Tick, which the caller runs on the
// main loop, so handlers need no locking and may start new loads.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

enum class AdKind { Interstitial, Rewarded, Banner };

struct AdError {
  std::string message;
};

struct AdReward {
  std::string type;
  double amount = 0.0;
};

// A loaded interstitial or rewarded ad. It can be shown once.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual bool CanShowAd() const = 0;
  // onReward is empty for an interstitial.
  virtual void Show(std::function<void(const AdReward&)> onReward) = 0;
  virtual std::string ResponseInfo() const = 0;
  virtual void Destroy() = 0;

  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void(long long value, const std::string& currency)> OnAdPaid;
};

// A banner at the bottom of the screen.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;

  std::function<void(const std::string& response)> OnBannerAdLoaded;
  std::function<void(const AdError&)> OnBannerAdLoadFailed;
  std::function<void(long long value, const std::string& currency)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
};

class AdService {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;
  virtual ~AdService() = default;

  virtual void Initialize(std::function<void()> onInitialized) = 0;
  // kind is Interstitial or Rewarded.
  virtual void Load(AdKind kind, const std::string& adUnitId, LoadCallback onLoaded) = 0;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId) = 0;
  // Delivers what is due after `realSeconds` more of unscaled time.
  virtual void Tick(float realSeconds) = 0;
};

}  // namespace game
