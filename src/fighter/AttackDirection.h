#pragma once
// The side of the victim's body a blow lands on.
#include <cstdint>

#include "platform/assets/CodecFwd.h"

namespace game {

enum class AttackDirection : int32_t {
  Left = 0,
  Right = 1,
};

}  // namespace game

template <>
struct platform::EnumNames<game::AttackDirection> {
  static constexpr const char* names[] = {"Left", "Right"};
};
