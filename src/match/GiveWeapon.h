#pragma once
// A weapon a level hands out: to an enemy entering the fight at `_percent` chance, and to
// the player as a reward (the chance is then not used).
#include "platform/assets/CodecFwd.h"

namespace game {

struct GiveWeapon {
  int _weapon = 0;   // index into Config::WeaponNames
  int _percent = 0;  // chance for an enemy

  static void DescribeFields(platform::Fields<GiveWeapon>& f);
  void ValidateFields(platform::DecodeContext& ctx) const;
};

}  // namespace game
