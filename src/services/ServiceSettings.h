#pragma once
// The settings of the advertising, analytics and push-notification services, from
// assets/settings.json.
// The command line may choose the advertising mode over the file's (`--ads`).
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Color.h"
#include "platform/ui/Sprite.h"
#include "services/AdMode.h"

namespace platform {
class Resources;
}

namespace game {

// One house advert: a card that promotes one of the game's own modes or fighters.
struct HouseAdCard {
  std::string title;
  std::string line;
  platform::Sprite sprite;  // drawn large on the card
  platform::Color color = platform::Color::White();
  static void DescribeFields(platform::Fields<HouseAdCard>& f);
};

struct AdsSettings {
  std::string mode = "fill";
  std::string appId;
  std::string bannerUnitId;
  std::string interstitialUnitId;
  std::string rewardUnitId;
  float loadSeconds = 0.5f;  // real seconds a load takes to answer
  float cardSeconds = 5.0f;  // real seconds a card stays up in a window
  std::vector<HouseAdCard> cards;
  static void DescribeFields(platform::Fields<AdsSettings>& f);
  void ValidateFields(platform::DecodeContext& ctx) const;
};

struct AnalyticsSettings {
  bool enabled = true;
  std::string file = "analytics.jsonl";  // in the user's data folder
  static void DescribeFields(platform::Fields<AnalyticsSettings>& f);
  void ValidateFields(platform::DecodeContext& ctx) const;
};

struct PushSettings {
  std::string appId;  // the application's identifier with the push-notification service
  static void DescribeFields(platform::Fields<PushSettings>& f);
};

struct ServiceSettings {
  AdsSettings ads;
  AnalyticsSettings analytics;
  PushSettings push;
  static void DescribeFields(platform::Fields<ServiceSettings>& f);

  AdMode adMode() const;

  // Reads and validates the file (an AssetError naming what is wrong), then applies the
  // command line's choice.
  static ServiceSettings Load(platform::Resources& resources);
  // Set once by the program before the first scene loads.
  static std::optional<AdMode> adModeFromCommandLine;
};

}  // namespace game
