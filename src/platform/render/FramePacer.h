#pragma once
// Keeps the window loop at the engine's target frame rate: after each frame it says how long to
// wait before the next one. A target of 0 or less means no cap (vsync, if on, still paces).
// Deadlines advance by whole frames, so the rate holds on average; after a long stall the
// schedule restarts from now instead of rushing frames to catch up.

namespace platform {

class FramePacer {
 public:
  // `now` in seconds, any origin. Returns the seconds to wait (0 when late or uncapped).
  double WaitAfterFrame(double now, int targetFrameRate);

 private:
  double next_ = -1.0;
  int rate_ = 0;
};

}  // namespace platform
