#pragma once
// The look of a weapon's model: its colour, how much it glows, and how much more it pulses
// (a lying weapon shines so that it reads as something to pick up).
#include "platform/assets/CodecFwd.h"
#include "platform/core/Color.h"

namespace game {

struct WeaponMaterial {
  platform::Color color = platform::Color::White();
  float emission = 0.0f;
  float shine = 0.0f;

  static void DescribeFields(platform::Fields<WeaponMaterial>& f);
};

}  // namespace game
