#pragma once
// Slows the whole game for a moment of real time on big blows, knock-outs and deaths.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/routine/Routine.h"

namespace game {

class CamSlowMotionDelay : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<CamSlowMotionDelay>& f);

  float slowMotionTimeScale = 0.2f;

  // A new call replaces the running one and restarts the clock.
  void StartSlowMotionDelay(float duration);

 private:
  platform::Routine SlowMotion(float duration);
};

}  // namespace game
