/*
 * Turns the settings asset into a tree of plain structs. The DescribeFields functions tie JSON
 * names to members, the ValidateFields functions reject values the services could not work with,
 * and Load runs the decoding and then applies the command line's advertising mode.
 */
#include "services/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include "meta/RequiredAssets.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Resources.h"

namespace game {

std::optional<AdMode> ServiceSettings::adModeFromCommandLine;

// The colour is the one field not required here, and the one the struct gives a visible default,
// white.
void HouseAdCard::DescribeFields(platform::Fields<HouseAdCard>& f) {
  f.Required("title", &HouseAdCard::title)
      .Required("line", &HouseAdCard::line)
      .Required("sprite", &HouseAdCard::sprite)
      .Field("color", &HouseAdCard::color);
}

void AdsSettings::DescribeFields(platform::Fields<AdsSettings>& f) {
  f.Field("mode", &AdsSettings::mode)
      .Required("appId", &AdsSettings::appId)
      .Required("bannerUnitId", &AdsSettings::bannerUnitId)
      .Required("interstitialUnitId", &AdsSettings::interstitialUnitId)
      .Required("rewardUnitId", &AdsSettings::rewardUnitId)
      .Field("loadSeconds", &AdsSettings::loadSeconds)
      .Field("cardSeconds", &AdsSettings::cardSeconds)
      .Required("cards", &AdsSettings::cards);
}

void AdsSettings::ValidateFields(platform::DecodeContext& ctx) const {
  // The mode stays a string in the struct, so a misspelt name has to be caught here; adMode()
  // would quietly turn it into Fill.
  if (!AdModeNamed(mode)) {
    platform::PathScope scope(ctx, "mode");
    ctx.Fail("one of " + AdModeNames() + ", found \"" + mode + "\"");
  }
  // Written as a negated range so that NaN fails too: comparisons with NaN are false, and a test
  // for below 0 or above 60 would let it through. Zero is allowed and means an answer on the next
  // tick.
  if (!(loadSeconds >= 0.0f && loadSeconds <= 60.0f)) {
    platform::PathScope scope(ctx, "loadSeconds");
    ctx.Fail("seconds from 0 to 60");
  }
  // Unlike the load time, zero is refused here.
  if (!(cardSeconds > 0.0f && cardSeconds <= 60.0f)) {
    platform::PathScope scope(ctx, "cardSeconds");
    ctx.Fail("seconds above 0, at most 60");
  }
  // HouseAdService::Load picks a card by the remainder of the list's size, which needs at least
  // one card.
  if (cards.empty()) {
    platform::PathScope scope(ctx, "cards");
    ctx.Fail("at least one card");
  }
}

void AnalyticsSettings::DescribeFields(platform::Fields<AnalyticsSettings>& f) {
  f.Field("enabled", &AnalyticsSettings::enabled).Field("file", &AnalyticsSettings::file);
}

void AnalyticsSettings::ValidateFields(platform::DecodeContext& ctx) const {
  // The value must be a bare name: "analytics.jsonl" passes, while "logs/a.jsonl" and ".." are
  // refused.
  if (file.empty() || file.find('/') != std::string::npos || file == "." || file == "..") {
    platform::PathScope scope(ctx, "file");
    ctx.Fail("a file name inside the data folder (no folders)");
  }
}

void PushSettings::DescribeFields(platform::Fields<PushSettings>& f) { f.Field("appId", &PushSettings::appId); }

void ServiceSettings::DescribeFields(platform::Fields<ServiceSettings>& f) {
  f.Required("ads", &ServiceSettings::ads)
      .Required("analytics", &ServiceSettings::analytics)
      .Field("push", &ServiceSettings::push);
}

AdMode ServiceSettings::adMode() const { return AdModeNamed(ads.mode).value_or(AdMode::Fill); }

ServiceSettings ServiceSettings::Load(platform::Resources& resources) {
  ServiceSettings settings;
  platform::DecodeContext ctx(RequiredAssets::kSettings, &resources);
  platform::Decode(resources.LoadJson(RequiredAssets::kSettings), settings, ctx);
  // Applied after decoding, so the file's own mode is still checked even when it is overridden. It
  // is stored back as a name because adMode() and the ad service both read the string.
  if (adModeFromCommandLine) settings.ads.mode = AdModeName(*adModeFromCommandLine);
  return settings;
}

}  // namespace game
