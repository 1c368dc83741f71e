#pragma once
// The sound card, through SDL's audio callback: 44.1 kHz float stereo asked for, SDL converts
// to whatever the device takes. The callback pulls the mixer's voices.
#include <cstdint>
#include <string>

namespace platform {

class Mixer;

class AudioDevice {
 public:
  explicit AudioDevice(Mixer& mixer) : mixer_(mixer) {}
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  ~AudioDevice() { Close(); }

  // False, with the reason, when SDL has no audio or no device opens.
  bool Open(std::string& error);
  void Close();
  bool isOpen() const { return device_ != 0; }
  const std::string& driver() const { return driver_; }

 private:
  static void Callback(void* self, uint8_t* stream, int length);

  Mixer& mixer_;
  uint32_t device_ = 0;
  bool subsystem_ = false;
  std::string driver_;
};

}  // namespace platform
