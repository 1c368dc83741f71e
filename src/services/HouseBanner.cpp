/*
 * Shows a banner strip once two things hold: a load has succeeded and the owner wants it shown.
 * LoadAd queues its answer on the service, Show and Hide record the wish, and Place brings the
 * strip in line with both. Show may therefore come before or after the load finishes.
 */
#include "services/HouseBanner.h"

#include "meta/RequiredAssets.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "services/HouseAdService.h"

namespace game {

HouseBanner::HouseBanner(HouseAdService& service, std::string adUnitId)
    : service_(service), adUnitId_(std::move(adUnitId)) {}

// The banner is a unique_ptr of the ads manager: a load that answers after the banner went
// finds its flag cleared.
void HouseBanner::LoadAd() {
  // The callback holds a weak reference, so it does not keep the flag alive itself, and it must
  // test the flag before touching the raw self pointer.
  std::weak_ptr<bool> alive = alive_;
  HouseBanner* self = this;
  // The mode is captured with the request, so the delay and the answer follow the same mode.
  const AdMode mode = service_.mode();
  const float delay = mode == AdMode::Off ? 0.0f : service_.settings().loadSeconds;
  service_.Later(delay, [alive, self, mode] {
    if (alive.expired()) return;
    if (mode == AdMode::Off || mode == AdMode::NoFill) {
      if (self->OnBannerAdLoadFailed) {
        self->OnBannerAdLoadFailed(AdError{mode == AdMode::Off ? HouseAdService::kTurnedOff : HouseAdService::kNoFill});
      }
      return;
    }
    self->loaded_ = true;
    if (self->OnBannerAdLoaded)
      self->OnBannerAdLoaded("{\"provider\": \"house\", \"adUnitId\": \"" + self->adUnitId_ + "\"}");
    self->Place();
    if (self->OnAdImpressionRecorded) self->OnAdImpressionRecorded();
  });
}

// Creates the strip on the first call after a load and reuses it afterwards; before a load it does
// nothing.
void HouseBanner::Place() {
  if (!loaded_) return;
  if (!strip_) {
    platform::Engine& engine = platform::Engine::Current();
    platform::Resources& resources = engine.resources();
    strip_ = resources.Instantiate(resources.LoadTemplate(RequiredAssets::kHouseAdBanner), engine.persistentScene());
  }
  strip_->SetActive(wantShown_);
}

void HouseBanner::Show() {
  wantShown_ = true;
  Place();
}

void HouseBanner::Hide() {
  wantShown_ = false;
  if (strip_) strip_->SetActive(false);
}

// Dropping the flag cancels answers still queued, and clearing loaded_ keeps a later Show from
// building a new strip.
void HouseBanner::Destroy() {
  alive_.reset();
  if (strip_) platform::Objects::Destroy(strip_);
  strip_ = nullptr;
  loaded_ = false;
}

bool HouseBanner::visible() const { return strip_ && wantShown_; }

}  // namespace game
