#pragma once
// A level design's enemy placed at a fixed spot in a wave.
#include "platform/assets/CodecFwd.h"
#include "platform/assets/Prefab.h"
#include "platform/core/Math.h"

namespace game {

struct StillEnemy {
  platform::Prefab _enemy;         // template of the enemy
  platform::Vec3 _position{0.0f};  // where it is spawned

  static void DescribeFields(platform::Fields<StillEnemy>& f);
};

}  // namespace game
