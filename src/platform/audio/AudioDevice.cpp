/*
 * Opens an SDL output device and feeds it from the mixer. Open starts the audio subsystem, then
 * the device, then playback; Close undoes whichever of these were reached, so it also serves a
 * half-finished Open and repeated calls.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

namespace platform {

bool AudioDevice::Open(std::string& error) {
  if (device_ != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = AudioClip::kFrequency;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 23 ms: late enough to never starve, early enough for hits
  want.callback = &AudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // With no format changes allowed, SDL delivers the float stereo layout that Callback's
  // arithmetic assumes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    error = SDL_GetError();
    Close();
    return false;
  }
  if (const char* name = SDL_GetCurrentAudioDriver()) driver_ = name;
  // SDL opens a device paused, so no callback runs before this.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioDevice::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (subsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
}

void AudioDevice::Callback(void* self, uint8_t* stream, int length) {
  auto* device = static_cast<AudioDevice*>(self);
  // A stereo float frame takes 8 bytes: 8192 bytes make 1024 frames.
  const int frames = length / static_cast<int>(2 * sizeof(float));
  device->mixer_.Render(reinterpret_cast<float*>(stream), frames, 2);
}

}  // namespace platform
