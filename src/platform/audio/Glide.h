#pragma once
// A SweepRange walked sample by sample: exponential glides by one multiply a sample instead
// of a pow(), linear ones by one add; the end value holds after `samples` samples.
#include <cmath>

#include "platform/audio/SweepRange.h"

namespace platform {

class Glide {
 public:
  Glide(const SweepRange& range, float samples) : value_(range.from), end_(range.to) {
    const float n = samples > 1.0f ? samples : 1.0f;
    exponential_ = range.from > 0.0f && range.to > 0.0f;
    step_ = exponential_ ? std::pow(range.to / range.from, 1.0f / n) : (range.to - range.from) / n;
    left_ = range.from == range.to ? 0 : static_cast<long>(n);
  }
  // The value for this sample; moves on to the next.
  float Next() {
    if (left_ <= 0) return end_;
    const float v = value_;
    value_ = exponential_ ? value_ * step_ : value_ + step_;
    if (--left_ == 0) value_ = end_;
    return v;
  }
  // Moves on by `n` samples and gives the value there (for coefficients updated every n).
  float Skip(long n) {
    float v = Next();
    for (long i = 1; i < n; ++i) Next();
    return v;
  }

 private:
  float value_, end_, step_ = 0.0f;
  long left_ = 0;
  bool exponential_ = false;
};

}  // namespace platform
