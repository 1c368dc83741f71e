#pragma once
// The synthesizer's own seeded generator (SplitMix64): the same seed gives the same noise
// with any compiler or standard library, which std::distributions do not promise.
#include <cstdint>

namespace platform {

class SynthRandom {
 public:
  explicit SynthRandom(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // [0, 1)
  float Uniform() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
  // [-1, 1)
  float Signed() { return Uniform() * 2.0f - 1.0f; }

  // A stable seed from a text (FNV-1a), for recipes that name no seed.
  static uint64_t Hash(const char* text, uint64_t h = 1469598103934665603ull) {
    for (; *text; ++text) h = (h ^ static_cast<unsigned char>(*text)) * 1099511628211ull;
    return h;
  }

 private:
  uint64_t state_;
};

}  // namespace platform
