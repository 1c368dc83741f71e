#pragma once
// The single gateway to advertising. It keeps one interstitial and one rewarded ad loaded,
// shows them on request and tells a reward's requester, through rewardIsOver, that a
// rewarded ad has closed. It survives scene loads; a second one made by a later scene
// destroys itself and the first keeps its loaded ads.
//
// Failures of the service are logged as warnings and otherwise ignored: advertising is an
// optional service, and a flow that asked for an ad goes on whether or not one was shown.
// A failed load is not retried; a kind of ad is loaded again only after one was shown.
//
// Trace: {"event":"ad","kind":"interstitial|rewarded|banner","what":"load|loaded|failed|show|closed|reward"}.
#include <memory>
#include <string>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "services/AdService.h"

namespace game {

class AdsManager : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<AdsManager>& f);

  static AdsManager* instance;

  std::string appId;
  std::string _adBannerUnitId;
  std::string _adInterstitialUnitId;
  std::string _adRewardUnitId;
  bool isBanneHide = false;
  // Set when a rewarded ad has closed; the reward's server clears it after granting.
  bool rewardIsOver = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowInterstitialAd();
  void ShowRewardedAd();
  void LoadInterstitialAd();
  void LoadRewardedAd();

  void CreateBannerView();
  void DestroyBannerView();
  void LoadBannerAd();
  void HideBanner();
  void ListenToAdEvents();

  bool interstitialLoaded() const { return _interstitialAd != nullptr; }
  bool rewardedLoaded() const { return _rewardedAd != nullptr; }
  BannerView* bannerView() const { return _bannerView.get(); }

 private:
  void RegisterReloadHandler(FullScreenAd& ad, AdKind kind);
  void RegisterEventHandlers(FullScreenAd& ad);
  void Load(AdKind kind);

  // Declared first so that it goes last: the ads it handed out refer to it.
  std::unique_ptr<AdService> service_;
  std::unique_ptr<BannerView> _bannerView;
  std::shared_ptr<FullScreenAd> _interstitialAd;
  std::shared_ptr<FullScreenAd> _rewardedAd;
};

}  // namespace game
