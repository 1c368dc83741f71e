#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AudioTestKit.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Limiter.h"

using namespace platform;

namespace {

std::vector<float> Sine(float amplitude, float seconds, float hz = 220.0f) {
  std::vector<float> s(static_cast<size_t>(seconds * AudioClip::kFrequency));
  for (size_t i = 0; i < s.size(); ++i) {
    s[i] = amplitude * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / AudioClip::kFrequency);
  }
  return s;
}

std::vector<float> Limited(Limiter& limiter, std::vector<float> s) {
  limiter.Process(s.data(), static_cast<int>(s.size()));
  return s;
}

size_t Seconds(float s) { return static_cast<size_t>(s * AudioClip::kFrequency); }

}  // namespace

TEST(LimiterTest, AMixUnderTheThresholdPassesUntouched) {
  Limiter limiter;
  const std::vector<float> in = Sine(0.85f, 0.5f);
  EXPECT_EQ(Limited(limiter, in), in);
  EXPECT_EQ(limiter.lowestGain(), 1.0f);
}

TEST(LimiterTest, ALoudBurstIsHeldAtTheThresholdAndKeepsItsShape) {
  Limiter limiter;
  const std::vector<float> in = Sine(2.5f, 0.2f);
  const std::vector<float> out = Limited(limiter, in);
  EXPECT_LE(audiotest::Peak(out), Limiter::kThreshold);
  EXPECT_GT(audiotest::Peak(out), 0.85f) << "turned down to the threshold, not below it";
  // Held down by a steady gain, not cut flat: past the first peak the wave is the input
  // scaled, so its loudness is a sine's (a clipped wave would be nearly square: RMS ~ peak).
  const size_t settled = Seconds(0.01f);
  EXPECT_NEAR(audiotest::Rms(out, settled) / audiotest::Peak(out), 1.0 / std::sqrt(2.0), 0.02);
  EXPECT_NEAR(limiter.lowestGain(), Limiter::kThreshold / 2.5f, 1e-3f);
}

TEST(LimiterTest, AfterABurstTheGainComesBackSmoothly) {
  Limiter limiter;
  Limited(limiter, Sine(2.0f, 0.1f));
  const std::vector<float> after = Limited(limiter, Sine(0.5f, 1.5f));
  // Just after the burst the quiet part is still turned down; a second later it is whole.
  EXPECT_LT(audiotest::Peak(std::vector<float>(after.begin(), after.begin() + Seconds(0.02f))), 0.4f);
  EXPECT_NEAR(audiotest::Peak(std::vector<float>(after.begin() + Seconds(1.2f), after.end())), 0.5f, 1e-3f);
  // No step anywhere: the gain never jumps between neighbouring samples of the quiet tone
  // by more than the tone itself moves.
  float largestStep = 0.0f;
  for (size_t i = 1; i < after.size(); ++i) largestStep = std::max(largestStep, std::fabs(after[i] - after[i - 1]));
  EXPECT_LT(largestStep, 0.5f * 2.0f * 3.14159265f * 220.0f / AudioClip::kFrequency * 1.05f);
}
