/*
 * Keeps the list of registered sources and advances their playheads each frame, while an optional
 * device renders the mixer they share. The instance is a system of the engine's persistent scene,
 * which is where Of looks it up. Sources advance whether or not a device opened.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/assets/Resources.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

AudioSystem::AudioSystem(Scene& persistentScene)
    : SceneSystem(persistentScene), clips_(persistentScene.engine().resources()), device_(mixer_) {}

// Closed before the members are destroyed, so the audio callback can no longer reach the mixer.
AudioSystem::~AudioSystem() { device_.Close(); }

AudioSystem& AudioSystem::Of(Engine& engine) { return engine.persistentScene().System<AudioSystem>(); }

AudioSystem& AudioSystem::Current() { return Of(Engine::Current()); }

bool AudioSystem::OpenDevice() {
  if (device_.isOpen()) return true;
  const char* setting = std::getenv("OA_AUDIO");
  const std::string mode = setting ? setting : "";
  if (mode == "off" || mode == "0" || mode == "silent") {
    Log::Info("Audio: silent (OA_AUDIO=" + mode + ")");
    return false;
  }
  std::string error;
  // The device's thread reads samples: they are made here, before it starts.
  mixer_.SetListening(true);
  if (!device_.Open(error)) {
    mixer_.SetListening(false);
    Log::Warning("Audio: no sound device (" + error + "), running silent");
    return false;
  }
  Log::Info("Audio: playing through the " + device_.driver() + " driver");
  return true;
}

void AudioSystem::Animate(float) {
  // The delta passed in is ignored in favour of the engine's unscaled one.
  const float dt = scene().engine().time().unscaledDeltaTime;
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->Advance(dt);
}

void AudioSystem::Register(AudioSource* source) {
  // A source listed twice would advance twice a frame and play its time at double speed. The list
  // holds plain pointers, so a source must unregister before it is destroyed, as AudioSource's
  // destructor does.
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) { std::erase(sources_, source); }

}  // namespace platform
