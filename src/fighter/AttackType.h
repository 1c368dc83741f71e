#pragma once
// The family of an attack: picks the victim's reaction family. Only GroundAttack reaches a lying fighter; JumpAttack
// hits are checked every frame.
#include <cstdint>

#include "platform/assets/CodecFwd.h"

namespace game {

enum class AttackType : int32_t {
  FaceAttack = 0,
  BoddyAttack = 1,
  LegAttack = 2,
  GroundAttack = 3,
  JumpAttack = 4,
};

}  // namespace game

template <>
struct platform::EnumNames<game::AttackType> {
  static constexpr const char* names[] = {"FaceAttack", "BoddyAttack", "LegAttack", "GroundAttack", "JumpAttack"};
};
