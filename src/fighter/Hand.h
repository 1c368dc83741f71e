#pragma once
// Which hand holds a weapon.
#include <cstdint>

#include "platform/assets/CodecFwd.h"

namespace game {

enum class Hand : int32_t {
  Left = 0,
  Right = 1,
  Both = 2,
};

}  // namespace game

template <>
struct platform::EnumNames<game::Hand> {
  static constexpr const char* names[] = {"Left", "Right", "Both"};
};
