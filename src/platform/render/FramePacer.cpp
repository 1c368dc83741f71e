/*
 * Keeps one running deadline and returns the time left until it.
 */
#include "platform/render/FramePacer.h"

namespace platform {

double FramePacer::WaitAfterFrame(double now, int targetFrameRate) {
  if (targetFrameRate <= 0) {
    next_ = -1.0;
    return 0.0;
  }
  const double period = 1.0 / targetFrameRate;
  // At 60 frames per second, falling over 50 ms behind restarts the schedule.
  if (next_ < 0.0 || rate_ != targetFrameRate || now - next_ > period * 3) {
    next_ = now;
    rate_ = targetFrameRate;
  }
  next_ += period;
  const double wait = next_ - now;
  return wait > 0.0 ? wait : 0.0;
}

}  // namespace platform
