#pragma once
// One attack: its animation, the reaction family it asks of the victim, and its hit box.
#include <vector>

#include "fighter/AnimationO.h"
#include "fighter/AttackDirection.h"
#include "fighter/AttackType.h"
#include "platform/assets/CodecFwd.h"

namespace game {

struct AttackO {
  AnimationO Attack;
  AttackType _attackType = AttackType::FaceAttack;
  AttackDirection _attackDirection = AttackDirection::Left;
  float _hitPosition = 1.5f;  // height above the victim's origin of the hit or guard effect
  bool _poweredAttack = false;
  bool _knockDown = false;
  // x: reach in front of the attacker; y: vertical half-height of the hit box.
  platform::Vec2 CollSize{1.0f, 0.5f};
  std::vector<AnimationO> _customReactions;

  static void DescribeFields(platform::Fields<AttackO>& f);
};

}  // namespace game
