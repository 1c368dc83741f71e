/*
 * Converts times in seconds to sample positions once, then gives one gain per Next call: the rise,
 * hold or fall, multiplied by the closing fade, and 0 past the end.
 */
#include "platform/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace platform {

Envelope::Envelope(float attack, float hold, float decay, float release, float length, float sampleRate) {
  end_ = std::lround(std::max(length, 0.0f) * sampleRate);
  attackEnd_ = std::min(end_, std::lround(std::max(attack, 0.0f) * sampleRate));
  holdEnd_ = std::min(end_, attackEnd_ + std::lround(std::max(hold, 0.0f) * sampleRate));
  // A release longer than the whole length is cut to it, and the fade then starts at sample 0.
  const long releaseSamples = std::clamp(std::lround(std::max(release, 0.0f) * sampleRate), 0L, end_);
  releaseStart_ = end_ - releaseSamples;
  releaseStep_ = releaseSamples > 0 ? 1.0f / static_cast<float>(releaseSamples) : 1.0f;
  // ln(1000) = 6.9078: the level after `decay` seconds is 1/1000 (−60 dB).
  fall_ = decay > 0.0f ? std::exp(-6.9077553f / (decay * sampleRate)) : 1.0f;
}

float Envelope::Next() {
  const long i = i_++;
  if (i >= end_) return 0.0f;
  float v;
  if (i < attackEnd_) {
    // A 4-sample attack gives 0.25, 0.5, 0.75, 1.
    v = static_cast<float>(i + 1) / static_cast<float>(attackEnd_);
  } else if (i < holdEnd_) {
    v = 1.0f;
  } else {
    v = level_;
    level_ *= fall_;
  }
  if (i >= releaseStart_) v *= static_cast<float>(end_ - 1 - i) * releaseStep_;  // reaches 0 on the last sample
  return v;
}

}  // namespace platform
