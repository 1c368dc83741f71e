/*
 * Keeps an interstitial and a rewarded ad in stock by a cycle of load, show and reload. Awake
 * claims the shared instance, copies the unit ids from the settings and creates the service; Start
 * asks for both ads, and Update ticks the service, which is when its callbacks arrive. Load fills
 * a slot through its callback, a Show method spends the ad in it, and the handlers from
 * RegisterReloadHandler load the next once that ad has closed or failed to open. The banner
 * methods work on a separate object outside this cycle.
 */
#include "services/AdsManager.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "meta/TraceEvents.h"
#include "platform/assets/Fields.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "services/HouseAdService.h"
#include "services/ServiceSettings.h"

namespace game {

AdsManager* AdsManager::instance = nullptr;

namespace {

const char* KindName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded";
    case AdKind::Banner:
      return "banner";
  }
  return "interstitial";
}

void TraceAd(AdKind kind, const char* what, nlohmann::json extra = nlohmann::json::object()) {
  nlohmann::json fields = {{trace::field::kKind, KindName(kind)}, {trace::field::kWhat, what}};
  // Keys in extra are merged over the two standard ones, so an entry with the same name would
  // replace the standard value.
  fields.update(extra);
  platform::Trace::EmitJson(trace::kAd, std::move(fields));
}

// "{0} {1}" with the value and the currency.
std::string Paid(const char* who, long long value, const std::string& currency) {
  return std::string(who) + " paid " + std::to_string(value) + " " + currency + ".";
}

}  // namespace

void AdsManager::DescribeFields(platform::Fields<AdsManager>&) {}

void AdsManager::Awake() {
  if (instance) {
    platform::Objects::Destroy(gameObject());
    return;
  }
  instance = this;
  platform::Objects::DontDestroyOnLoad(gameObject());
  platform::Engine& engine = platform::Engine::Current();
  ServiceSettings settings = ServiceSettings::Load(engine.resources());
  appId = settings.ads.appId;
  _adBannerUnitId = settings.ads.bannerUnitId;
  _adInterstitialUnitId = settings.ads.interstitialUnitId;
  _adRewardUnitId = settings.ads.rewardUnitId;
  // Without a window nobody watches the card: headless runs skip its time.
  const bool headless = !engine.onRender;
  service_ = std::make_unique<HouseAdService>(settings.ads, headless);
}

void AdsManager::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer, or callers would lose the surviving
  // manager.
  if (instance == this) instance = nullptr;
}

void AdsManager::Start() {
  // service_ is null in a duplicate, since Awake returned before creating it, and the Initialize
  // call below does not test for that.
  if (instance != this) return;  // a duplicate waiting for its destruction
  service_->Initialize([] {});
  LoadInterstitialAd();
  LoadRewardedAd();
  // Nothing has loaded yet, so this normally only says that the interstitial is not ready.
  ShowInterstitialAd();
}

// Events of the service arrive here, on the main loop, in real time: a paused fight
// (time scale 0) still hears its advert close.
void AdsManager::Update() {
  if (service_) service_->Tick(platform::Time::unscaledDeltaTime());
}

void AdsManager::LoadInterstitialAd() { Load(AdKind::Interstitial); }
void AdsManager::LoadRewardedAd() { Load(AdKind::Rewarded); }

void AdsManager::Load(AdKind kind) {
  if (!service_) return;
  const bool inter = kind == AdKind::Interstitial;
  std::shared_ptr<FullScreenAd>& slot = inter ? _interstitialAd : _rewardedAd;
  // The old ad goes before the request, so the slot is empty until the callback fills it and stays
  // empty if the load fails; a Show call in between finds nothing to show.
  if (slot) {
    slot->Destroy();
    slot.reset();
  }
  platform::Log::Info(inter ? "Loading the interstitial ad." : "Loading the rewarded ad.");
  TraceAd(kind, "load");
  service_->Load(kind, inter ? _adInterstitialUnitId : _adRewardUnitId,
                 [this, kind, inter](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                   // Either sign counts as a failure: a missing ad, or an error even if an ad came
                   // with it. Without an error object the text reads "no ad".
                   if (!ad || error) {
                     const std::string text = error ? error->message : "no ad";
                     platform::Log::Warning((inter ? "interstitial ad failed to load an ad with error : "
                                                   : "Rewarded ad failed to load an ad with error : ") +
                                            text);
                     TraceAd(kind, "failed", {{"error", text}});
                     return;
                   }
                   platform::Log::Info(
                       (inter ? "Interstitial ad loaded with response : " : "Rewarded ad loaded with response : ") +
                       ad->ResponseInfo());
                   TraceAd(kind, "loaded");
                   (inter ? _interstitialAd : _rewardedAd) = std::move(ad);
                 });
}

void AdsManager::ShowInterstitialAd() {
  // A filled slot is not enough: an ad already shown stays there until its closed or failed event
  // loads the next one, and CanShowAd is what stops it from being shown twice.
  if (!_interstitialAd || !_interstitialAd->CanShowAd()) {
    platform::Log::Warning("Interstitial ad is not ready yet.");
    return;
  }
  platform::Log::Info("Showing interstitial ad.");
  TraceAd(AdKind::Interstitial, "show");
  _interstitialAd->Show(nullptr);
  // Attaching after Show is in time because the service delivers events from Tick, not from inside
  // Show. If it called back at once, the handlers would still be empty and no successor would be
  // loaded.
  RegisterReloadHandler(*_interstitialAd, AdKind::Interstitial);
}

void AdsManager::ShowRewardedAd() {
  if (!_rewardedAd || !_rewardedAd->CanShowAd()) return;
  TraceAd(AdKind::Rewarded, "show");
  // Reports the reward and changes no state; rewardIsOver is set by the closed handler. The %g
  // format drops trailing zeros, so an amount of 1.0 is logged as 1, while the trace keeps the
  // number.
  _rewardedAd->Show([](const AdReward& reward) {
    char amount[32];
    std::snprintf(amount, sizeof amount, "%g", reward.amount);
    platform::Log::Info("Rewarded ad rewarded the user. Type: " + reward.type + ", amount: " + amount + ".");
    TraceAd(AdKind::Rewarded, "reward", {{"type", reward.type}, {"amount", reward.amount}});
  });
  RegisterReloadHandler(*_rewardedAd, AdKind::Rewarded);
}

// The handlers of the ad just shown; each ends by loading its successor, which replaces it.
void AdsManager::RegisterReloadHandler(FullScreenAd& ad, AdKind kind) {
  if (kind == AdKind::Interstitial) {
    ad.OnAdFullScreenContentClosed = [this] {
      platform::Log::Info("Interstitial Ad full screen content closed.");
      TraceAd(AdKind::Interstitial, "closed");
      // Loading releases the manager's hold on the ad whose handler is running. The service must
      // keep its own reference during the call, as HouseAd does, and nothing after this line may
      // use the ad or the captures.
      LoadInterstitialAd();
    };
    ad.OnAdFullScreenContentFailed = [this](const AdError& error) {
      platform::Log::Warning("Interstitial ad failed to open full screen content with error : " + error.message);
      TraceAd(AdKind::Interstitial, "failed", {{"error", error.message}});
      // An ad that failed to open is spent too, so a successor is loaded here as well. Loading
      // does not show it, so repeated failures cause no loop.
      LoadInterstitialAd();
    };
    return;
  }
  ad.OnAdFullScreenContentClosed = [this] {
    platform::Log::Info("Rewarded Ad full screen content closed.");
    TraceAd(AdKind::Rewarded, "closed");
    // Set on closing, so an ad that fails to open leaves the flag as it was.
    rewardIsOver = true;
    LoadRewardedAd();
  };
  ad.OnAdFullScreenContentFailed = [this](const AdError& error) {
    platform::Log::Warning("Rewarded ad failed to open full screen content with error : " + error.message);
    TraceAd(AdKind::Rewarded, "failed", {{"error", error.message}});
    LoadRewardedAd();
  };
}

// Logging handlers of an interstitial; no flow of the game subscribes them.
void AdsManager::RegisterEventHandlers(FullScreenAd& ad) {
  ad.OnAdPaid = [](long long value, const std::string& currency) {
    platform::Log::Info(Paid("Interstitial ad", value, currency));
  };
  ad.OnAdImpressionRecorded = [] { platform::Log::Info("Interstitial ad recorded an impression."); };
  ad.OnAdClicked = [] { platform::Log::Info("Interstitial ad was clicked."); };
  ad.OnAdFullScreenContentOpened = [] { platform::Log::Info("Interstitial ad full screen content opened."); };
  // This and the next assignment use the same two slots as RegisterReloadHandler, and a slot holds
  // one function: whichever method runs last on an ad decides whether closing it loads a
  // successor.
  ad.OnAdFullScreenContentClosed = [] { platform::Log::Info("Interstitial ad full screen content closed."); };
  ad.OnAdFullScreenContentFailed = [](const AdError& error) {
    platform::Log::Warning("Interstitial ad failed to open full screen content with error : " + error.message);
  };
}

// ---- the banner, which no flow of the game uses ----

void AdsManager::CreateBannerView() {
  if (!service_) return;
  platform::Log::Info("Creating banner view");
  if (_bannerView) DestroyBannerView();
  _bannerView = service_->CreateBanner(_adBannerUnitId);
}

void AdsManager::DestroyBannerView() {
  if (!_bannerView) return;
  platform::Log::Info("Destroying banner view.");
  _bannerView->Destroy();
  _bannerView.reset();
}

void AdsManager::LoadBannerAd() {
  if (!_bannerView) CreateBannerView();
  if (!_bannerView) return;
  // The handlers go on before LoadAd so that its result finds them in place. A repeated load
  // assigns them again, which replaces them and does not stack them.
  ListenToAdEvents();
  platform::Log::Info("Loading banner ad.");
  TraceAd(AdKind::Banner, "load");
  _bannerView->LoadAd();
}

void AdsManager::HideBanner() {
  isBanneHide = !isBanneHide;
  if (!_bannerView) return;
  _bannerView->Hide();
  if (isBanneHide) {
    _bannerView->Show();
  } else {
    _bannerView->Hide();
  }
}

void AdsManager::ListenToAdEvents() {
  if (!_bannerView) return;
  BannerView& b = *_bannerView;
  b.OnBannerAdLoaded = [](const std::string& response) {
    platform::Log::Info("Banner view loaded an ad with response : " + response);
    TraceAd(AdKind::Banner, "loaded");
  };
  b.OnBannerAdLoadFailed = [](const AdError& error) {
    platform::Log::Warning("Banner view failed to load an ad with error : " + error.message);
    TraceAd(AdKind::Banner, "failed", {{"error", error.message}});
  };
  b.OnAdPaid = [](long long value, const std::string& currency) {
    platform::Log::Info(Paid("Banner view", value, currency));
  };
  b.OnAdImpressionRecorded = [] { platform::Log::Info("Banner view recorded an impression."); };
  b.OnAdClicked = [] { platform::Log::Info("Banner view was clicked."); };
  b.OnAdFullScreenContentOpened = [] { platform::Log::Info("Banner view full screen content opened."); };
  b.OnAdFullScreenContentClosed = [] { platform::Log::Info("Banner view full screen content closed."); };
}

}  // namespace game
