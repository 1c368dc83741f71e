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
      case Waveform::Sine:
        v = Shape<Waveform::Sine>(p, dt);
        break;
      case Waveform::Triangle:
        v = Shape<Waveform::Triangle>(p, dt);
        break;
      case Waveform::Saw:
        v = Shape<Waveform::Saw>(p, dt);
        break;
      case Waveform::Square:
        v = Shape<Waveform::Square>(p, dt);
        break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return static_cast<float>(v);
  }

  // Adds `n` samples at `frequency` × bend[i] (no bend when null), times `gain`, into `out`.
  // The block form of Next, for long notes: the waveform is chosen once, not per sample.
  void Add(float* out, long n, float frequency, const float* bend, float gain, float sampleRate) {
    switch (wave_) {
      case Waveform::Sine:
        Run<Waveform::Sine>(out, n, frequency, bend, gain, sampleRate);
        break;
      case Waveform::Triangle:
        Run<Waveform::Triangle>(out, n, frequency, bend, gain, sampleRate);
        break;
      case Waveform::Square:
        Run<Waveform::Square>(out, n, frequency, bend, gain, sampleRate);
        break;
      case Waveform::Saw:
        Run<Waveform::Saw>(out, n, frequency, bend, gain, sampleRate);
        break;
    }
  }

 private:
  template <Waveform W>
  static double Shape(double p, double dt) {
    if constexpr (W == Waveform::Sine) return std::sin(2.0 * std::numbers::pi * p);
    if constexpr (W == Waveform::Triangle) return 1.0 - 4.0 * std::fabs(p - 0.5);
    if constexpr (W == Waveform::Saw) return 2.0 * p - 1.0 - PolyBlep(p, dt);
    if constexpr (W == Waveform::Square) {
      double q = p + 0.5;
      if (q >= 1.0) q -= 1.0;
      return (p < 0.5 ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(q, dt);
    }
    return 0.0;
  }
  template <Waveform W>
  void Run(float* out, long n, float frequency, const float* bend, float gain, float sampleRate) {
    const double base = std::fabs(static_cast<double>(frequency)) / sampleRate;
    double p = phase_;
    for (long i = 0; i < n; ++i) {
      const double dt = std::fmin(bend ? base * bend[i] : base, 0.5);
      out[i] += gain * static_cast<float>(Shape<W>(p, dt));
      p += dt;
      if (p >= 1.0) p -= 1.0;
    }
    phase_ = p;
  }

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
