#pragma once
// What a crate falling from the sky holds: copied into the crate's breakable at each drop.
#include <vector>

#include "platform/assets/CodecFwd.h"

namespace game {

struct DropCrate {
  int _bananaChance = 0;      // percent
  std::vector<int> _weapons;  // indices into Config::WeaponNames
  int _spawnChance = 0;       // percent: a weapon of the list comes out

  static void DescribeFields(platform::Fields<DropCrate>& f);
  void ValidateFields(platform::DecodeContext& ctx) const;
};

}  // namespace game
