#pragma once
// A band-limited oscillator (PolyBLEP edges on saw and square, so high notes do not alias
// into noise). Frequency may change every sample. Inline: music renders millions of samples.
#include <cmath>
#include <numbers>

#include "platform/audio/SynthEnums.h"

namespace platform {

class Oscillator {
 public:
  explicit Oscillator(Waveform wave, double phase = 0.0) : wave_(wave), phase_(phase) {}

  // One sample at `frequency` Hz for a `sampleRate` stream (the same on every call), in [-1, 1].
  float Next(float frequency, float sampleRate) {
    if (frequency != lastFrequency_) {  // most notes hold one pitch: no division per sample
      lastFrequency_ = frequency;
      dt_ = std::fmin(std::fabs(static_cast<double>(frequency) / sampleRate), 0.5);
    }
    const double dt = dt_;
    const double p = phase_;
    double v = 0.0;
    switch (wave_) {
      case Waveform::Sine: v = std::sin(2.0 * std::numbers::pi * p); break;
      case Waveform::Triangle: v = 1.0 - 4.0 * std::fabs(p - 0.5); break;
      case Waveform::Saw: v = 2.0 * p - 1.0 - PolyBlep(p, dt); break;
      case Waveform::Square: {
        double q = p + 0.5;
        if (q >= 1.0) q -= 1.0;
        v = (p < 0.5 ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(q, dt);
        break;
      }
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return static_cast<float>(v);
  }

 private:
  // The residual that rounds off a unit step at phase 0 over one sample on each side.
  static double PolyBlep(double t, double dt) {
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
      t = (t - 1.0) / dt;
      return t * t + t + t + 1.0;
    }
    return 0.0;
  }

  Waveform wave_;
  double phase_;  // [0, 1)
  float lastFrequency_ = -1.0f;
  double dt_ = 0.0;
};

}  // namespace platform
