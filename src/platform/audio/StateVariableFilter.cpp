/*
 * Turns cutoff and resonance into coefficients, then runs samples one at a time through two
 * integrator states that Set leaves alone, so the cutoff can move mid-sound.
 */
#include "platform/audio/StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

void StateVariableFilter::Set(float cutoff, float q, float sampleRate) {
  // tan grows without bound towards half the sample rate, so the cutoff stops at 0.45 of it: 19845
  // Hz at 44100.
  const float fc = std::clamp(cutoff, 10.0f, sampleRate * 0.45f);
  const float g = std::tan(std::numbers::pi_v<float> * fc / sampleRate);
  k_ = 1.0f / std::max(q, 0.05f);
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

float StateVariableFilter::Process(float x, FilterType type) {
  const float v3 = x - ic2_;
  const float v1 = a1_ * ic1_ + a2_ * v3;
  const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0f * v1 - ic1_;
  ic2_ = 2.0f * v2 - ic2_;
  switch (type) {
    case FilterType::Lowpass:
      return v2;
    case FilterType::Bandpass:
      return k_ * v1;
    case FilterType::Highpass:
      return x - k_ * v1 - v2;
    case FilterType::None:
      break;
  }
  return x;
}

}  // namespace platform
