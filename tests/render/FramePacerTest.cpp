// Frame pacing for the target frame rate, on a made-up clock.
#include <gtest/gtest.h>

#include "platform/render/FramePacer.h"

namespace {

TEST(FramePacer, WaitsOutTheRestOfEachFrameAtTheTargetRate) {
  platform::FramePacer pacer;
  // Frames that take 5 ms at 60 fps wait the rest of their 16.7 ms slot.
  double now = 0.0;
  double total = 0.0;
  for (int i = 0; i < 60; ++i) {
    now += 0.005;
    const double wait = pacer.WaitAfterFrame(now, 60);
    EXPECT_GT(wait, 0.0);
    now += wait;
    total = now;
  }
  EXPECT_NEAR(total, 1.0 + 0.005, 1e-6);
}

TEST(FramePacer, NoCapMeansNoWait) {
  platform::FramePacer pacer;
  EXPECT_EQ(pacer.WaitAfterFrame(1.0, -1), 0.0);
  EXPECT_EQ(pacer.WaitAfterFrame(1.0, 0), 0.0);
}

TEST(FramePacer, ASlowFrameIsMadeUpByTheNextButALongStallIsForgotten) {
  platform::FramePacer pacer;
  const double p = 1.0 / 30.0;
  EXPECT_NEAR(pacer.WaitAfterFrame(0.0, 30), p, 1e-9);
  // The second frame ran 1.5 periods late against its deadline of 2p: no wait, and the
  // third frame's slot still ends at 3p.
  EXPECT_EQ(pacer.WaitAfterFrame(2.5 * p, 30), 0.0);
  EXPECT_NEAR(pacer.WaitAfterFrame(2.6 * p, 30), 0.4 * p, 1e-9);
  // Two seconds lost (a dragged window): the schedule starts again from now.
  EXPECT_NEAR(pacer.WaitAfterFrame(10.0, 30), p, 1e-9);
  // A new target rate starts a new schedule too.
  EXPECT_NEAR(pacer.WaitAfterFrame(10.0 + p, 60), 1.0 / 60.0, 1e-9);
}

}  // namespace
