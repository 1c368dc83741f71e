#pragma once
// The turning stand of the fighter shown in the main menu.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace game {

class RotateStand : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<RotateStand>& f);

  float rotSpeed = 10.0f;  // degrees per second of game time, turning clockwise seen from above

  void Update() override;
};

}  // namespace game
