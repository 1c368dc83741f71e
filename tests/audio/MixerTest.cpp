/*
 * Drives a Mixer on its own, with short hand-made clips, and compares the floats it renders with
 * values worked out by hand. Tests start voices under ids they pick, then pull frames through the
 * Render helper. Playheads live in the mixer, so a second Render goes on where the first one ended
 * and the expected values depend on the order of calls.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

using namespace platform;

namespace {

std::vector<float> Render(Mixer& mixer, int frames, int channels = 1) {
  // Filled with 99 so that a sample the mixer leaves unwritten shows up; silence in a result was
  // really written as 0.
  std::vector<float> out(size_t(frames * channels), 99.0f);
  mixer.Render(out.data(), frames, channels);
  return out;
}

const AudioClip kRamp("ramp", {0.0f, 0.1f, 0.2f, 0.3f});

TEST(MixerTest, AVoicePlaysItsClipOnceAndGoes) {
  Mixer mixer;
  mixer.Start(1, &kRamp, 0.0, 1.0f, 1.0f, false);
  EXPECT_EQ(Render(mixer, 6), (std::vector<float>{0.0f, 0.1f, 0.2f, 0.3f, 0.0f, 0.0f}));
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(MixerTest, ALoopingVoiceWrapsWithoutAGap) {
  Mixer mixer;
  mixer.Start(1, &kRamp, 0.0, 1.0f, 1.0f, true);
  EXPECT_EQ(Render(mixer, 6), (std::vector<float>{0.0f, 0.1f, 0.2f, 0.3f, 0.0f, 0.1f}));
  EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST(MixerTest, RateAndOffsetMoveThePlayhead) {
  Mixer mixer;
  mixer.Start(1, &kRamp, 1.0 / AudioClip::kFrequency, 1.0f, 0.5f, false);  // from sample 1, half speed
  const std::vector<float> out = Render(mixer, 4);
  EXPECT_NEAR(out[0], 0.1f, 1e-6f);
  EXPECT_NEAR(out[1], 0.15f, 1e-6f);  // between neighbours
  EXPECT_NEAR(out[2], 0.2f, 1e-6f);
  // Four frames at half speed moved the playhead from sample 1 to sample 3, so the next value read
  // is 0.3 whatever the new rate.
  mixer.Set(1, 1.0f, 2.0f, false);
  EXPECT_NEAR(Render(mixer, 1)[0], 0.3f, 1e-6f);
}

TEST(MixerTest, GainsSumAndTheMasterGainScalesTheMix) {
  const AudioClip quiet("quiet", std::vector<float>(4, 0.3f));
  Mixer mixer;
  mixer.Start(1, &quiet, 0.0, 1.0f, 1.0f, false);
  mixer.Start(2, &quiet, 0.0, 0.25f, 1.0f, false);
  // 0.3 at full gain plus 0.3 at a quarter: 0.3 + 0.075. The third voice then adds another 0.3.
  EXPECT_NEAR(Render(mixer, 1)[0], 0.375f, 1e-6f);
  mixer.Start(3, &quiet, 0.0, 1.0f, 1.0f, false);
  EXPECT_NEAR(Render(mixer, 1)[0], 0.675f, 1e-6f);
  mixer.SetMasterGain(0.5f);
  EXPECT_NEAR(Render(mixer, 1)[0], 0.3375f, 1e-6f);
  EXPECT_EQ(mixer.TakeLowestLimiterGain(), 1.0f) << "a mix under the threshold passes untouched";
}

TEST(MixerTest, ALoudPileUpIsLimitedBelowFullScale) {
  const AudioClip loud("loud", std::vector<float>(64, 0.8f));
  Mixer mixer;
  for (Mixer::VoiceId id = 1; id <= 3; ++id) mixer.Start(id, &loud, 0.0, 1.0f, 1.0f, false);
  for (float s : Render(mixer, 64, 2)) {
    EXPECT_LE(s, Limiter::kThreshold);
    EXPECT_GT(s, 0.8f) << "turned down to the threshold, not silenced";
  }
  // Three voices of 0.8 sum to 2.4, so the gain that brings them to the threshold is the threshold
  // divided by 2.4.
  EXPECT_NEAR(mixer.TakeLowestLimiterGain(), Limiter::kThreshold / 2.4f, 1e-4f);
}

TEST(MixerTest, EveryChannelGetsTheMonoMix) {
  Mixer mixer;
  mixer.Start(1, &kRamp, 0.0, 0.5f, 1.0f, false);
  // Samples are interleaved: each frame's value, here 0.1 * 0.5 for the second, appears once per
  // channel before the next frame.
  EXPECT_EQ(Render(mixer, 2, 2), (std::vector<float>{0.0f, 0.0f, 0.05f, 0.05f}));
}

TEST(MixerTest, StoppingOneVoiceLeavesTheOthers) {
  Mixer mixer;
  mixer.Start(1, &kRamp, 0.0, 1.0f, 1.0f, true);
  mixer.Start(2, &kRamp, 0.0, 1.0f, 1.0f, true);
  mixer.Stop(1);
  EXPECT_EQ(mixer.voiceCount(), 1u);
  mixer.Start(2, &kRamp, 0.0, 1.0f, 1.0f, true);  // restarting an id replaces it
  EXPECT_EQ(mixer.voiceCount(), 1u);
  mixer.StopAll();
  EXPECT_EQ(Render(mixer, 1)[0], 0.0f);
}

}  // namespace
