/*
 * Binds a crate's contents and checks that both chances are percentages.
 */
#include "match/DropCrate.h"

#include "platform/assets/DecodeContext.h"
#include "platform/assets/Fields.h"

namespace game {

void DropCrate::DescribeFields(platform::Fields<DropCrate>& f) {
  f.Field("_bananaChance", &DropCrate::_bananaChance)
      .Field("_weapons", &DropCrate::_weapons)
      .Field("_spawnChance", &DropCrate::_spawnChance);
}

void DropCrate::ValidateFields(platform::DecodeContext& ctx) const {
  // Pairing each value with its data name lets one loop report the right field: 0 and 100 pass,
  // 101 fails.
  for (auto [value, name] : {std::pair{_bananaChance, "_bananaChance"}, std::pair{_spawnChance, "_spawnChance"}}) {
    if (value >= 0 && value <= 100) continue;
    platform::PathScope scope(ctx, name);
    ctx.Fail("a percent from 0 to 100");
  }
}

}  // namespace game
