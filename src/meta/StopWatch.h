#pragma once
// The level's stopwatch: counts whole seconds from the level's start until its fight begins.
// The enemies start its counting routine on their first frame and stop it when the opening
// dialogue has ended; the reading goes into an analytics event.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/routine/Routine.h"

namespace game {

class StopWatch : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<StopWatch>& f);

  int seconds = 0;
  int delta = 1;
  // Counting goes on while this is true; clearing it ends every running routine at its next step.
  bool _isStop = true;

  // Adds `delta` at once and then once per second of game time while `_isStop` holds.
  // The caller starts it on one of its own behaviours; this component must outlive the routine
  // (both live as long as the scene).
  platform::Routine IStopWatch();
};

}  // namespace game
