#pragma once
// A component that plays clips: one clip at a time by Play (looping if asked), plus any
// number of overlapping one-shots by PlayOneShot.
//
// Time: a source's playheads advance once a frame by the frame's UNSCALED time (after the
// delayed calls and routines of the frame), times `pitch`. Slow motion and a paused game
// (time scale 0) therefore leave sounds and music running, as players expect. The silent
// backend and the real device share this clock, so `isPlaying` reads the same with or
// without a sound card: a clip of length L started before a frame turns not-playing on the
// first frame whose accumulated time reaches L.
//
// A disabled source (or one on an inactive object) plays nothing and is stopped.
#include <optional>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Component.h"

namespace platform {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  const AudioClip* clip = nullptr;  // what Play plays
  float volume = 1.0f;              // 0..1; scales one-shots too; read every frame
  float pitch = 1.0f;               // playback speed of everything on this source; 0 holds it
  bool loop = false;                // Play's clip repeats (one-shots never do)
  bool mute = false;
  bool playOnAwake = false;  // Play when enabled

  // Starts `clip` from its beginning, replacing what Play played before (one-shots go on).
  void Play();
  // Adds a voice of `clip` at volume × volumeScale; nothing already playing is stopped.
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
  // Stops Play's clip and every one-shot.
  void Stop();
  // True while Play's clip or any one-shot is sounding (silent volume or mute included).
  bool isPlaying() const { return main_.has_value() || !oneShots_.empty(); }
  // Seconds into Play's clip; 0 when it is not playing.
  float time() const { return main_ ? static_cast<float>(main_->time) : 0.0f; }

  void OnEnable() override;
  void OnDisable() override;

  // The audio system's frame tick: `dt` unscaled seconds.
  void Advance(float dt);

  static void DescribeFields(Fields<AudioSource>& f);

 private:
  struct Voice {
    Mixer::VoiceId id;
    const AudioClip* clip;
    float scale;
    double time;  // seconds into the clip
  };
  // Joins the audio system if this source may play now.
  bool Ready();
  Voice Begin(const AudioClip* c, float scale, bool looping);
  void End(const Voice& v);
  float GainOf(const Voice& v) const;
  float Rate() const;
  // Moves a voice on by `step` seconds of clip; false once it has ended.
  static bool Move(Voice& v, double step, bool looping);

  AudioSystem* system_ = nullptr;  // set while registered: enabled in a live scene
  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
};

}  // namespace platform
