#pragma once
// A held combo (a data asset under assets/fighter/grabs/).
#include <string>
#include <vector>

#include "fighter/DataAsset.h"
#include "fighter/GrabAnimations.h"
#include "platform/assets/CodecFwd.h"

namespace game {

struct GrabSet {
  static constexpr const char* kFolder = "fighter/grabs/";

  float _grapPosition = 0.8f;
  float _releaseTime = 1.0f;
  std::vector<GrabAnimations> _grabbCombos;
  GrabAnimations _escape;
  int _comboInd = 0;  // run-time state, reset at each new hold
  std::string _assetName;

  static void DescribeFields(platform::Fields<GrabSet>& f);
  static void Validate(const GrabSet& set, platform::DecodeContext& ctx) {
    if (set._grabbCombos.empty()) {
      platform::PathScope scope(ctx, "_grabbCombos");
      ctx.Fail("at least one blow");
    }
  }
};

}  // namespace game
