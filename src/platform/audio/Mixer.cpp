/*
 * Keeps a list of playing voices and sums them into the output buffer. The control calls edit that
 * list and Render walks it, both under mutex_. Render moves the playheads, drops finished voices,
 * then applies the master gain and the limiter to one mono mix before copying it to the channels.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace platform {

// Call with mutex_ held, as this takes no lock itself. The pointer is good only until voices_ next
// changes.
Mixer::Voice* Mixer::Find(VoiceId id) {
  for (Voice& v : voices_) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

void Mixer::Start(VoiceId id, const AudioClip* clip, double offset, float gain, float rate, bool loop) {
  if (!clip || clip->samples() == 0) return;
  // Comes before the lock, so that making the samples here does not hold up Render.
  if (listening_) clip->data();
  std::lock_guard lock(mutex_);
  // An id has one voice: starting it again replaces the old one and plays from the new offset.
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
  voices_.push_back({id, clip, std::max(0.0, offset) * clip->frequency(), gain, rate, loop});
}

void Mixer::Set(VoiceId id, float gain, float rate, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) {
    v->gain = gain;
    v->rate = rate;
    v->loop = loop;
  }
}

void Mixer::SetListening(bool listening) {
  std::lock_guard lock(mutex_);
  listening_ = listening;
  if (!listening_) return;
  for (const Voice& v : voices_) v.clip->data();
}

void Mixer::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void Mixer::StopAll() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

void Mixer::SetMasterGain(float gain) {
  std::lock_guard lock(mutex_);
  masterGain_ = std::max(0.0f, gain);
}

float Mixer::TakeLowestLimiterGain() {
  std::lock_guard lock(mutex_);
  // Read and reset under one lock, so that a Render between the two cannot have its low value
  // lost.
  const float lowest = limiter_.lowestGain();
  limiter_.ResetLowest();
  return lowest;
}

size_t Mixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void Mixer::Render(float* out, int frames, int channels) {
  std::lock_guard lock(mutex_);
  scratch_.assign(static_cast<size_t>(std::max(frames, 0)), 0.0f);
  for (Voice& v : voices_) {
    const std::vector<float>& data = v.clip->data();
    const double n = static_cast<double>(data.size());
    const double step = std::max(0.0f, v.rate);
    for (int f = 0; f < frames; ++f) {
      if (v.position >= n) {
        if (!v.loop) break;
        v.position = std::fmod(v.position, n);
      }
      // Linear interpolation between neighbours; the last sample blends into the first
      // only when looping.
      const size_t i = static_cast<size_t>(v.position);
      // Position 10.25 lands a quarter of the way from data[10] to data[11].
      const float frac = static_cast<float>(v.position - static_cast<double>(i));
      const size_t j = i + 1 < data.size() ? i + 1 : (v.loop ? 0 : i);
      scratch_[static_cast<size_t>(f)] += (data[i] + (data[j] - data[i]) * frac) * v.gain;
      v.position += step;
    }
  }
  std::erase_if(voices_,
                [](const Voice& v) { return !v.loop && v.position >= static_cast<double>(v.clip->samples()); });
  for (float& s : scratch_) s *= masterGain_;
  // Runs after the master gain, so a gain above 1 is still held to the threshold.
  limiter_.Process(scratch_.data(), frames);
  for (int f = 0; f < frames; ++f) {
    const float s = scratch_[static_cast<size_t>(f)];
    for (int c = 0; c < channels; ++c) out[f * channels + c] = s;
  }
}

}  // namespace platform
