#pragma once
// The engine's audio: the clip library, the mixer, the sound card when one is opened, and
// the clock of every enabled AudioSource. One per engine, kept in its persistent scene.
//
// Silent unless asked: nothing is heard until OpenDevice succeeds, and tests never call it.
// Setting OA_AUDIO=off in the environment keeps OpenDevice from opening anything, and
// SDL_AUDIODRIVER=dummy gives a device that plays to nowhere.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Mixer.h"
#include "platform/core/SceneSystem.h"

namespace platform {

class AudioSource;
class Engine;

class AudioSystem : public SceneSystem {
 public:
  // Made by the persistent scene (use Of or Current).
  explicit AudioSystem(Scene& persistentScene);
  ~AudioSystem() override;

  static AudioSystem& Of(Engine& engine);
  static AudioSystem& Current();

  ClipLibrary& clips() { return clips_; }
  Mixer& mixer() { return mixer_; }

  // Real output. False (and a log line saying why) when OA_AUDIO is off or no device opens;
  // the game then runs silent, and runs the same.
  bool OpenDevice();
  void CloseDevice() { device_.Close(); }
  bool deviceOpen() const { return device_.isOpen(); }

  // Advances every enabled source by the frame's unscaled time.
  void Animate(float scaledDelta) override;

  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  size_t sourceCount() const { return sources_.size(); }
  Mixer::VoiceId NewVoiceId() { return ++lastVoice_; }

 private:
  ClipLibrary clips_;
  Mixer mixer_;
  AudioDevice device_;  // after the mixer and the clips: closed before they go
  std::vector<AudioSource*> sources_;
  Mixer::VoiceId lastVoice_ = 0;
};

}  // namespace platform
