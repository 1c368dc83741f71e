/*
 * Runs a house ad from showing to closing as a chain of delayed steps on the service: Show
 * schedules Open, Open puts up the card and schedules TimeUp, and TimeUp pays any reward and calls
 * Close. The card's own callback may call Close earlier. The flags shown_, closed_ and destroyed_
 * make a step that comes too late do nothing.
 */
#include "services/HouseAd.h"

#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "services/HouseAdService.h"

namespace game {

HouseAd::HouseAd(HouseAdService& service, AdKind kind, std::string adUnitId, HouseAdCard card)
    : service_(service), kind_(kind), adUnitId_(std::move(adUnitId)), cardData_(std::move(card)) {}

// A card still up when the ad goes at shutdown goes with its scene.
HouseAd::~HouseAd() = default;

bool HouseAd::CanShowAd() const { return !shown_ && !destroyed_; }

void HouseAd::Later(float delay, void (HouseAd::*fn)()) {
  // A pending step holds a weak pointer, so it does not keep a released ad alive. The ad must be
  // owned by a shared_ptr; otherwise the lock fails and no step runs.
  std::weak_ptr<HouseAd> self = weak_from_this();
  service_.Later(delay, [self, fn] {
    if (std::shared_ptr<HouseAd> ad = self.lock()) ((*ad).*fn)();
  });
}

void HouseAd::Show(std::function<void(const AdReward&)> onReward) {
  if (!CanShowAd()) return;
  shown_ = true;
  onReward_ = std::move(onReward);
  if (service_.mode() == AdMode::FailOpen) {
    std::weak_ptr<HouseAd> self = weak_from_this();
    service_.Later(0.0f, [self] {
      std::shared_ptr<HouseAd> ad = self.lock();
      if (ad && ad->OnAdFullScreenContentFailed) ad->OnAdFullScreenContentFailed(AdError{HouseAdService::kCannotOpen});
    });
    return;
  }
  Later(0.0f, &HouseAd::Open);
}

void HouseAd::Open() {
  if (destroyed_ || closed_) return;
  std::weak_ptr<HouseAd> self = weak_from_this();
  card_ = service_.PutUpCard(cardData_, kind_ == AdKind::Rewarded, [self] {
    if (std::shared_ptr<HouseAd> ad = self.lock()) ad->Close();
  });
  if (OnAdFullScreenContentOpened) OnAdFullScreenContentOpened();
  if (OnAdImpressionRecorded) OnAdImpressionRecorded();
  Later(service_.skipCardTime() ? 0.0f : service_.settings().cardSeconds, &HouseAd::TimeUp);
}

// The whole card was seen: a rewarded ad earns its reward, then the card goes.
void HouseAd::TimeUp() {
  // After an early close the timer still fires; this test drops it, so no reward is paid.
  if (closed_ || destroyed_) return;
  if (onReward_ && !rewarded_) {
    rewarded_ = true;
    onReward_(AdReward{HouseAdService::kRewardType, 1.0});
  }
  Close();
}

void HouseAd::Close() {
  if (closed_ || destroyed_ || !shown_) return;
  closed_ = true;
  TakeDownCard();
  std::weak_ptr<HouseAd> self = weak_from_this();
  // Delivered as a later step, so a reward paid in TimeUp comes before the closed event. The
  // locked pointer keeps the ad alive while its handler replaces it in the caller's slot.
  service_.Later(0.0f, [self] {
    std::shared_ptr<HouseAd> ad = self.lock();
    if (ad && ad->OnAdFullScreenContentClosed) ad->OnAdFullScreenContentClosed();
  });
}

std::string HouseAd::ResponseInfo() const {
  return "{\"provider\": \"house\", \"adUnitId\": \"" + adUnitId_ + "\", \"card\": \"" + cardData_.title + "\"}";
}

void HouseAd::Destroy() {
  destroyed_ = true;
  TakeDownCard();
}

void HouseAd::TakeDownCard() {
  if (!card_) return;
  platform::Objects::Destroy(card_);
  card_ = nullptr;
}

}  // namespace game
