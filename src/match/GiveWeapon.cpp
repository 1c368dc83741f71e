/*
 * Maps a weapon entry's two fields and fails the decode, at the path of `_percent`, when the
 * chance lies outside 0 to 100 inclusive.
 */
#include "match/GiveWeapon.h"

#include "platform/assets/DecodeContext.h"
#include "platform/assets/Fields.h"

namespace game {

void GiveWeapon::DescribeFields(platform::Fields<GiveWeapon>& f) {
  f.Required("_weapon", &GiveWeapon::_weapon).Field("_percent", &GiveWeapon::_percent);
}

void GiveWeapon::ValidateFields(platform::DecodeContext& ctx) const {
  if (_percent >= 0 && _percent <= 100) return;
  platform::PathScope scope(ctx, "_percent");
  ctx.Fail("a percent from 0 to 100");
}

}  // namespace game
