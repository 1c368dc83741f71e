#pragma once
// A voiced vowel: a glottal pulse train (with breath noise, and period-to-period roughness
// for strained grunts) through three resonances at the vowel's formants. Formants follow
// the male or female tables; the pitch is whatever the caller asks for each sample.
#include <array>

#include "platform/audio/StateVariableFilter.h"
#include "platform/audio/SynthEnums.h"
#include "platform/audio/SynthRandom.h"

namespace platform {

class FormantVoice {
 public:
  struct Formants {
    std::array<float, 3> frequency;
    std::array<float, 3> bandwidth;
  };
  static Formants Of(Vowel vowel, VoiceRegister voiceRegister);
  static Formants Blend(const Formants& a, const Formants& b, float u);

  FormantVoice(float breath, float rasp, float sampleRate, SynthRandom& random);
  // Formants are re-tuned every few samples; pitch may change every sample.
  float Next(float pitch, const Formants& formants);

 private:
  float Glottis(float pitch);

  float breath_, rasp_, sampleRate_;
  SynthRandom& random_;
  std::array<StateVariableFilter, 3> resonators_;
  double phase_ = 0.0;
  float periodPitch_ = 1.0f;  // this period's pitch factor (rasp jitter)
  float periodLevel_ = 1.0f;  // this period's loudness (rasp shimmer)
  float lastFlow_ = 0.0f;
  int sinceTune_ = 0;
};

}  // namespace platform
