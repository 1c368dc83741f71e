/*
 * Maps a level template's fields onto the design and fails the decode when the bounds are reversed
 * or a wave does not end beyond the one before it.
 */
#include "match/LevelDesignScript.h"

#include "platform/assets/DecodeContext.h"
#include "platform/assets/Fields.h"

namespace game {

void LevelDesignScript::DescribeFields(platform::Fields<LevelDesignScript>& f) {
  using L = LevelDesignScript;
  f.Field("_diffuculty", &L::_diffuculty)
      .Field("_level", &L::_level)
      .Field("_specialBossScene", &L::_specialBossScene)
      .Field("_handleOffset", &L::_handleOffset)
      .Field("_dropPercent", &L::_dropPercent)
      .Field("_dropCratefreqSecond", &L::_dropCratefreqSecond)
      .Field("_dropCrate", &L::_dropCrate)
      .Field("_giveWeapons", &L::_giveWeapons)
      .Field("_dropCreateDamage", &L::_dropCreateDamage)
      .Field("_down", &L::_down)
      .Field("_up", &L::_up)
      .Field("_startPoint", &L::_startPoint)
      .Field("_street", &L::_street)
      .Field("_waves", &L::_waves);
}

void LevelDesignScript::ValidateFields(platform::DecodeContext& ctx) const {
  // Equal bounds pass; only an `_up` above `_down` fails.
  if (_up > _down) {
    platform::PathScope scope(ctx, "_down");
    ctx.Fail("a bound not below _up");
  }
  // Seeding with the start point puts the first wave under the same rule. The comparison is
  // strict: from a start of 0, ends of 5 and 5 fail at the second wave.
  float previous = _startPoint;
  for (size_t i = 0; i < _waves.size(); ++i) {
    if (_waves[i]._endPoint > previous) {
      previous = _waves[i]._endPoint;
      continue;
    }
    // The nested scopes build the path to this wave's own `_endPoint`.
    platform::PathScope waves(ctx, "_waves");
    platform::PathScope index(ctx, i);
    platform::PathScope end(ctx, "_endPoint");
    ctx.Fail("an end point beyond the previous wave's (and the start point)");
  }
}

}  // namespace game
