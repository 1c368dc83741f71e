#pragma once
// Shakes the camera on hits and falls by moving its own object's local position along
// designer-drawn curves. The shaking object sits below the follow rig.
#include "camera/Curve.h"
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/routine/Routine.h"

namespace game {

class CamShake : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<CamShake>& f);

  Curve camShakeY, camShakeX, camShakeZ;
  float multiplier = 1.0f;
  bool randomize = false;
  float time = 0.5f;

  void Shake(float intensity);
  // Lasts time x time seconds of game time; ends at offset zero.
  platform::Routine DoShake(float scale);
};

}  // namespace game
