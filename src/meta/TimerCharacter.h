#pragma once
// The main menu's stopwatch of the time spent looking at one fighter. The menu clears
// `_isStop` and starts a new routine on every fighter change, then reads `seconds` for its
// analytics event, so `seconds` holds the whole seconds spent on the fighter shown before.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/routine/Routine.h"

namespace game {

class TimerCharacter : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<TimerCharacter>& f);

  int seconds = 0;
  int delta = 1;
  // Counting goes on while this is true; clearing it ends an older routine at its next step.
  bool _isStop = true;

  // Waits a second, restarts the count when it was cleared meanwhile, then adds `delta`
  // once per second of game time while `_isStop` holds. The caller starts it on one of its
  // own behaviours; this component lives as long as the scene, as the caller does.
  platform::Routine IStopWatch();
};

}  // namespace game
