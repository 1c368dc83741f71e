#pragma once
// The built-in advertising provider: house adverts. A loaded ad is a full-screen card made
// from the game's own art that promotes one of its own modes or fighters; it stays up for
// cardSeconds of real time (a viewer may close it sooner with its close button) and then
// closes itself. Headless runs skip the card's time: it closes on the next tick. The mode
// decides whether loads fill, fail, or fill with cards that fail to open.
//
// Loads answer after loadSeconds of real time, in the order they were asked; the cards take
// their turn from the settings' list, so a run shows the same cards every time.
#include <functional>
#include <vector>

#include "meta/RequiredAssets.h"
#include "services/AdService.h"
#include "services/ServiceSettings.h"

namespace platform {
class GameObject;
}

namespace game {

class HouseAdService : public AdService {
 public:
  static constexpr const char* kNoFill = "No fill.";
  static constexpr const char* kTurnedOff = "Advertising is turned off.";
  static constexpr const char* kCannotOpen = "The advert's card could not be opened.";
  static constexpr const char* kRewardType = "oranges";

  HouseAdService(AdsSettings settings, bool skipCardTime);

  void Initialize(std::function<void()> onInitialized) override;
  void Load(AdKind kind, const std::string& adUnitId, LoadCallback onLoaded) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId) override;
  void Tick(float realSeconds) override;

  // For the ads this service hands out. `delay` is in real seconds; 0 is the next tick.
  void Later(float delay, std::function<void()> fn);
  AdMode mode() const { return mode_; }
  const AdsSettings& settings() const { return settings_; }
  bool skipCardTime() const { return skipCardTime_; }
  // The card of a shown ad, put up in the scene that survives scene loads.
  platform::GameObject* PutUpCard(const HouseAdCard& card, bool rewarded, std::function<void()> onClose);

 private:
  struct Pending {
    float due;
    std::function<void()> fn;
  };
  AdsSettings settings_;
  AdMode mode_;
  bool skipCardTime_;
  float clock_ = 0.0f;
  size_t nextCard_ = 0;
  std::vector<Pending> pending_;
};

}  // namespace game
