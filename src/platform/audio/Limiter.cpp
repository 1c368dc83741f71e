#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace platform {

Limiter::Limiter(float threshold, float releaseSeconds)
    : threshold_(std::max(threshold, 1e-3f)),
      release_(std::exp(-1.0f / (std::max(releaseSeconds, 1e-4f) * static_cast<float>(AudioClip::kFrequency)))) {}

void Limiter::Process(float* samples, int frames) {
  for (int i = 0; i < frames; ++i) {
    const float level = std::fabs(samples[i]);
    // The envelope is never below the current sample, so the gain it gives can never let
    // this sample through above the threshold.
    envelope_ = std::max(level, envelope_ * release_);
    gain_ = envelope_ > threshold_ ? threshold_ / envelope_ : 1.0f;
    lowest_ = std::min(lowest_, gain_);
    samples[i] = std::clamp(samples[i] * gain_, -threshold_, threshold_);
  }
}

}  // namespace platform
