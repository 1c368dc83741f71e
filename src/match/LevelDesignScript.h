#pragma once
// The design of one level (the level template's root component). Only what the fight
// code reads so far; the waves and spawn data join with the level flow.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace game {

class LevelDesignScript : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<LevelDesignScript>& f);
  bool _specialBossScene = false;  // a special-boss level: no grab close-up, its own music
};

}  // namespace game
