#pragma once
// A set of attacks (a data asset under assets/fighter/attacks/): played in order as a combo,
// or one drawn at random each time.
#include <string>
#include <vector>

#include "fighter/AttackO.h"
#include "fighter/DataAsset.h"
#include "platform/assets/CodecFwd.h"

namespace game {

struct AttackSet {
  static constexpr const char* kFolder = "fighter/attacks/";

  bool _comboStyle = false;
  std::vector<AttackO> _attacks;
  std::string _assetName;  // resource path it was loaded from; not designer data

  static void DescribeFields(platform::Fields<AttackSet>& f);
  // Checked at load: a set that cannot supply an attack is a data error.
  static void Validate(const AttackSet& set, platform::DecodeContext& ctx) {
    if (set._attacks.empty()) {
      platform::PathScope scope(ctx, "_attacks");
      ctx.Fail("at least one attack");
    }
  }
};

}  // namespace game
