/*
 * Answers initialisation and load requests through a queue of delayed callbacks. Each request goes
 * through Later, which stamps it with a due time on a clock that Tick alone advances, so no answer
 * arrives inside the call that asked for it. The mode, fixed at construction, decides whether a
 * load gets an ad or an error. Ads and banners keep a reference to the service and use the same
 * queue, and PutUpCard builds the on-screen card for an ad.
 */
#include "services/HouseAdService.h"

#include <algorithm>

#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/HouseAd.h"
#include "services/HouseBanner.h"

namespace game {
namespace {

// Gives null when the card has no such child or the child lacks the component, so PutUpCard fills
// in just the parts a template has.
template <class T>
T* Part(platform::GameObject& card, const char* name) {
  platform::Transform* t = card.transform()->FindDeep(name);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

// The mode is read from settings_, not from the moved-from parameter, so settings_ must stay
// declared before mode_. A name AdModeNamed does not know counts as Fill.
HouseAdService::HouseAdService(AdsSettings settings, bool skipCardTime)
    : settings_(std::move(settings)),
      mode_(AdModeNamed(settings_.mode).value_or(AdMode::Fill)),
      skipCardTime_(skipCardTime) {}

void HouseAdService::Initialize(std::function<void()> onInitialized) {
  // An empty callback is not queued, because Tick calls its entries without checking them.
  if (onInitialized) Later(0.0f, std::move(onInitialized));
}

void HouseAdService::Load(AdKind kind, const std::string& adUnitId, LoadCallback onLoaded) {
  if (mode_ == AdMode::Off) {
    Later(0.0f, [onLoaded] { onLoaded(nullptr, AdError{kTurnedOff}); });
    return;
  }
  if (mode_ == AdMode::NoFill) {
    Later(settings_.loadSeconds, [onLoaded] { onLoaded(nullptr, AdError{kNoFill}); });
    return;
  }
  // The counter wraps round the list: with 3 cards, successive filled loads take cards 0, 1, 2, 0.
  // The list must not be empty, or the remainder would divide by zero; AdsSettings::ValidateFields
  // demands at least one card.
  const HouseAdCard& card = settings_.cards[nextCard_++ % settings_.cards.size()];
  auto ad = std::make_shared<HouseAd>(*this, kind, adUnitId, card);
  // The queued callback shares ownership of the ad, which keeps it alive until the answer is
  // delivered.
  Later(settings_.loadSeconds, [onLoaded, ad] { onLoaded(ad, std::nullopt); });
}

std::unique_ptr<BannerView> HouseAdService::CreateBanner(const std::string& adUnitId) {
  return std::make_unique<HouseBanner>(*this, adUnitId);
}

void HouseAdService::Later(float delay, std::function<void()> fn) {
  // A negative delay counts as 0, which is due at the current clock and so runs on the next Tick.
  pending_.push_back({clock_ + std::max(delay, 0.0f), std::move(fn)});
}

// What a handler asks for while this runs waits for the next tick, so one tick never loops.
void HouseAdService::Tick(float realSeconds) {
  clock_ += realSeconds;
  std::vector<Pending> due;
  // Moves the due entries to the front while keeping both groups in the order they were asked. At
  // clock 0.6, entries due at 0.5, 2.0 and 0.3 run as 0.5 then 0.3, and 2.0 stays queued.
  auto notDue =
      std::stable_partition(pending_.begin(), pending_.end(), [this](const Pending& p) { return p.due <= clock_; });
  // Due entries leave pending_ before any of them runs: a handler may call Later, and its
  // push_back could invalidate iterators into the vector.
  std::move(pending_.begin(), notDue, std::back_inserter(due));
  pending_.erase(pending_.begin(), notDue);
  for (Pending& p : due) p.fn();
}

platform::GameObject* HouseAdService::PutUpCard(const HouseAdCard& card, bool rewarded, std::function<void()> onClose) {
  platform::Engine& engine = platform::Engine::Current();
  platform::Resources& resources = engine.resources();
  platform::GameObject* object =
      resources.Instantiate(resources.LoadTemplate(RequiredAssets::kHouseAdCard), engine.persistentScene());
  if (auto* title = Part<platform::Text>(*object, "Title")) title->text = card.title;
  if (auto* line = Part<platform::Text>(*object, "Line")) line->text = card.line;
  if (auto* kind = Part<platform::Text>(*object, "Kind"))
    kind->text = rewarded ? "Watch to the end for a reward" : "Advert";
  if (auto* picture = Part<platform::Image>(*object, "Picture")) picture->sprite = card.sprite;
  if (auto* panel = Part<platform::Image>(*object, "Card")) panel->color = card.color;
  if (auto* close = Part<platform::Button>(*object, "Close")) close->AddListener(std::move(onClose));
  return object;
}

}  // namespace game
