#pragma once
// The voices the device hears, mixed into its buffers. The game thread starts, retunes and
// stops voices; the device's thread renders them. Every call locks, briefly.
//
// The mixer keeps its own playheads: what the game reports as playing is decided by the
// sources' frame-clocked time (see AudioSource), which runs the same with or without a device.
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/Limiter.h"

namespace platform {

class AudioClip;

class Mixer {
 public:
  using VoiceId = uint64_t;

  // `offset` in seconds into the clip; `rate` 1 plays at the clip's own speed.
  void Start(VoiceId id, const AudioClip* clip, double offset, float gain, float rate, bool loop);
  void Set(VoiceId id, float gain, float rate, bool loop);
  void Stop(VoiceId id);
  void StopAll();
  size_t voiceCount() const;

  // Writes `frames` frames of `channels` interleaved samples (each channel the same mono
  // mix): the voices summed, times the master gain, through the master limiter, so nothing
  // reaches full scale. A voice that reaches its clip's end (not looping) goes.
  void Render(float* out, int frames, int channels);

  // Scales the whole mix (the listener's volume), before the limiter.
  void SetMasterGain(float gain);

  // Whether a device renders the mix. Clips are made on first use, on the game thread; a
  // mix nobody renders needs no samples, so only a listened-to mixer makes the clips of the
  // voices it starts (and, when listening begins, of the voices it has).
  void SetListening(bool listening);
  // The limiter's lowest gain since the last call: 1 when the mix never needed it.
  float TakeLowestLimiterGain();

 private:
  struct Voice {
    VoiceId id;
    const AudioClip* clip;
    double position;  // in samples
    float gain;
    float rate;
    bool loop;
  };
  Voice* Find(VoiceId id);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::vector<float> scratch_;
  float masterGain_ = 1.0f;
  bool listening_ = false;
  Limiter limiter_;
};

}  // namespace platform
