#pragma once
// A sound: mono float samples in [-1, 1] at 44.1 kHz, immutable once made. Clips are owned
// by a ClipLibrary (or by whoever made them) and outlive every source that plays them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/Codec.h"

namespace platform {

class AudioClip {
 public:
  static constexpr int kFrequency = 44100;

  AudioClip(std::string name, std::vector<float> samples);

  // The path it is found by in its library ("sfx/HeavyHit#1" for a variant).
  const std::string& name() const { return name_; }
  float length() const { return static_cast<float>(samples_.size()) / kFrequency; }
  int samples() const { return static_cast<int>(samples_.size()); }
  int frequency() const { return kFrequency; }
  int channels() const { return 1; }
  const std::vector<float>& data() const { return samples_; }
  // 16-bit copies, for devices and files that want them.
  std::vector<int16_t> ToInt16() const;

 private:
  std::string name_;
  std::vector<float> samples_;
};

// Designer values name clips by library path, resolved in the running engine's library:
// a single clip field takes "sfx/HeavyHit" (its first variant) or "sfx/HeavyHit#2"; in a
// list of clips a path without "#k" stands for all its variants. null is no clip.
template <>
struct Codec<const AudioClip*> {
  static void Decode(const Json& j, const AudioClip*& out, DecodeContext& ctx);
};
template <>
struct Codec<std::vector<const AudioClip*>> {
  static void Decode(const Json& j, std::vector<const AudioClip*>& out, DecodeContext& ctx);
};

}  // namespace platform
