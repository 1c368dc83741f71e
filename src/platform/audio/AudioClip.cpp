/*
 * Holds a clip's samples, or a maker that yields them on the first call to Data. Clearing the
 * maker is what marks the clip as made; later reads return the stored vector.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace platform {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, Maker make) : name_(std::move(name)), make_(std::move(make)) {}

AudioClip::AudioClip(std::string name, Maker make, int sampleCount)
    : name_(std::move(name)), make_(std::move(make)), knownCount_(sampleCount) {}

const std::vector<float>& AudioClip::Data() const {
  if (make_) Provide(make_());
  return samples_;
}

void AudioClip::Provide(std::vector<float> samples) const {
  // Samples offered to a clip already made are dropped, so references handed out by Data stay
  // valid.
  if (!make_) return;
  samples_ = std::move(samples);
  make_ = nullptr;
}

std::vector<int16_t> AudioClip::ToInt16() const {
  const std::vector<float>& samples = Data();
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // Clamping first keeps the result within ±32767; 0.5 gives 16383.5, which rounds to 16384.
    out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  }
  return out;
}

}  // namespace platform
