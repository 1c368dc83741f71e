#pragma once
// A sound: mono float samples in [-1, 1] at 44.1 kHz, immutable once made. Clips are owned
// by a ClipLibrary (or by whoever made them) and outlive every source that plays them.
// A library clip is made on first use (its samples, length or playback), so designer data
// can name every clip without synthesizing them all; main thread only until it is made.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/CodecFwd.h"

namespace platform {

class AudioClip {
 public:
  static constexpr int kFrequency = 44100;

  using Maker = std::function<std::vector<float>()>;

  AudioClip(std::string name, std::vector<float> samples);
  AudioClip(std::string name, Maker make);
  // A clip whose length is known before it is made: asking for its length or sample count
  // then makes nothing, so a run that plays to no device never synthesizes a sample.
  AudioClip(std::string name, Maker make, int sampleCount);

  // The path it is found by in its library ("sfx/HeavyHit#1" for a variant).
  const std::string& name() const { return name_; }
  float length() const { return static_cast<float>(samples()) / kFrequency; }
  int samples() const { return make_ && knownCount_ >= 0 ? knownCount_ : static_cast<int>(Data().size()); }
  int frequency() const { return kFrequency; }
  int channels() const { return 1; }
  const std::vector<float>& data() const { return Data(); }
  bool made() const { return !make_; }
  // Supplies the samples of a clip not made yet (made elsewhere, e.g. in parallel).
  void Provide(std::vector<float> samples) const;
  // 16-bit copies, for devices and files that want them.
  std::vector<int16_t> ToInt16() const;

 private:
  const std::vector<float>& Data() const;
  std::string name_;
  mutable std::vector<float> samples_;
  mutable Maker make_;
  int knownCount_ = -1;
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
