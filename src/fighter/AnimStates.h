#pragma once
// A fighter's action state: exactly one at a time, held in CharacterControl::_state.
#include <cstdint>

#include "platform/assets/CodecFwd.h"

namespace game {

enum class AnimStates : int32_t {
  IDLE = 0,
  JUMP = 1,
  AIR = 2,
  HIT = 3,
  KNOCKINGDOWN = 4,
  KNOCKDOWN = 5,
  STANDINGUP = 6,
  ATTACK = 7,
  JUMPATTACK = 8,
  PICK = 9,
  GRAB = 10,
  GRABBED = 11,
  DEFENCE = 12,
  DEATH = 13,
  LIFT = 14,
  POWERINGUP = 15,
};

}  // namespace game

template <>
struct platform::EnumNames<game::AnimStates> {
  static constexpr const char* names[] = {
      "IDLE",       "JUMP", "AIR",  "HIT",     "KNOCKINGDOWN", "KNOCKDOWN", "STANDINGUP", "ATTACK",
      "JUMPATTACK", "PICK", "GRAB", "GRABBED", "DEFENCE",      "DEATH",     "LIFT",       "POWERINGUP"};
};
