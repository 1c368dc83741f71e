#include "platform/audio/AudioSource.h"

#include "platform/assets/Fields.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {
namespace {
// A voice has ended once fewer than half a sample remain, so that a clip of N samples
// ends on the frame whose time reaches N / 44100 whatever the float rounding of the frames.
constexpr double kEndTolerance = 0.5 / AudioClip::kFrequency;
}  // namespace

AudioSource::~AudioSource() {
  if (system_) {
    Stop();
    system_->Unregister(this);
  }
}

bool AudioSource::Ready() {
  if (system_) return true;
  // A sibling's creation hook may play this source before its own enable hook has run: it is
  // enabled on an active object of a running scene all the same.
  if (!scene() || !gameObject()->live() || !isActiveAndEnabled()) return false;
  system_ = &AudioSystem::Of(scene()->engine());
  system_->Register(this);
  return true;
}

void AudioSource::OnEnable() {
  if (Ready() && playOnAwake) Play();
}

void AudioSource::OnDisable() {
  if (!system_) return;
  Stop();
  system_->Unregister(this);
  system_ = nullptr;
}

float AudioSource::Rate() const { return std::clamp(pitch, 0.0f, 3.0f); }

float AudioSource::GainOf(const Voice& v) const {
  return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * std::max(v.scale, 0.0f);
}

AudioSource::Voice AudioSource::Begin(const AudioClip* c, float scale, bool looping) {
  Voice v{system_->NewVoiceId(), c, scale, 0.0};
  system_->mixer().Start(v.id, c, 0.0, GainOf(v), Rate(), looping);
  return v;
}

void AudioSource::End(const Voice& v) { system_->mixer().Stop(v.id); }

void AudioSource::Play() {
  if (!Ready()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  if (main_) End(*main_);
  main_.reset();
  if (clip) main_ = Begin(clip, 1.0f, loop);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  if (!Ready()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  if (!oneShot) {
    Log::Warning("PlayOneShot was called with a null clip");
    return;
  }
  oneShots_.push_back(Begin(oneShot, volumeScale, false));
}

void AudioSource::Stop() {
  if (!system_) return;
  if (main_) End(*main_);
  main_.reset();
  for (const Voice& v : oneShots_) End(v);
  oneShots_.clear();
}

bool AudioSource::Move(Voice& v, double step, bool looping) {
  const double length = v.clip->length();
  v.time += step;
  if (v.time < length - kEndTolerance) return true;
  if (!looping || length <= 0.0) return false;
  v.time = std::fmod(v.time, length);
  if (v.time >= length - kEndTolerance) v.time = 0.0;
  return true;
}

void AudioSource::Advance(float dt) {
  const double step = static_cast<double>(dt) * Rate();
  Mixer& mixer = system_->mixer();
  if (main_) {
    if (Move(*main_, step, loop)) {
      mixer.Set(main_->id, GainOf(*main_), Rate(), loop);
    } else {
      End(*main_);
      main_.reset();
    }
  }
  std::erase_if(oneShots_, [&](Voice& v) {
    if (Move(v, step, false)) {
      mixer.Set(v.id, GainOf(v), Rate(), false);
      return false;
    }
    End(v);
    return true;
  });
}

void AudioSource::DescribeFields(Fields<AudioSource>& f) {
  f.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace platform
