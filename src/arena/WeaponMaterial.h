#pragma once
// The look of a weapon's model: its colour and how much it glows.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Color.h"

namespace game {

struct WeaponMaterial {
  platform::Color color = platform::Color::White();
  float emission = 0.0f;

  static void DescribeFields(platform::Fields<WeaponMaterial>& f);
};

}  // namespace game
