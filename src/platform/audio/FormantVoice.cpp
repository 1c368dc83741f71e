#include "platform/audio/FormantVoice.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {
// Average formants of adult speakers (Peterson and Barney), in the enum's vowel order.
constexpr std::array<std::array<float, 3>, 6> kMale = {
    {{730, 1090, 2440}, {530, 1840, 2480}, {270, 2290, 3010}, {570, 840, 2410}, {300, 870, 2240}, {640, 1190, 2390}}};
constexpr std::array<std::array<float, 3>, 6> kFemale = {
    {{850, 1220, 2810}, {610, 2330, 2990}, {310, 2790, 3310}, {590, 920, 2710}, {370, 950, 2670}, {760, 1400, 2780}}};
constexpr std::array<float, 3> kBandwidth = {90, 110, 170};
// Louder low formants, as in a real voice; the third adds presence.
constexpr std::array<float, 3> kFormantGain = {1.0f, 0.63f, 0.35f};
constexpr int kTuneEvery = 16;
}  // namespace

FormantVoice::Formants FormantVoice::Of(Vowel vowel, VoiceRegister voiceRegister) {
  const auto& table = voiceRegister == VoiceRegister::Female ? kFemale : kMale;
  return {table[static_cast<size_t>(vowel)], kBandwidth};
}

FormantVoice::Formants FormantVoice::Blend(const Formants& a, const Formants& b, float u) {
  Formants out;
  for (size_t i = 0; i < 3; ++i) {
    out.frequency[i] = a.frequency[i] + (b.frequency[i] - a.frequency[i]) * u;
    out.bandwidth[i] = a.bandwidth[i] + (b.bandwidth[i] - a.bandwidth[i]) * u;
  }
  return out;
}

FormantVoice::FormantVoice(float breath, float rasp, float sampleRate, SynthRandom& random)
    : breath_(breath), rasp_(rasp), sampleRate_(sampleRate), random_(random) {}

// The Rosenberg glottal flow: a smooth opening over 40% of the period, a quicker closing
// over 16%, closed for the rest. Its slope (what radiates from the lips) is returned.
float FormantVoice::Glottis(float pitch) {
  constexpr double kOpen = 0.40, kClose = 0.16;
  phase_ += pitch * periodPitch_ / sampleRate_;
  if (phase_ >= 1.0) {
    phase_ -= 1.0;
    periodPitch_ = 1.0f + rasp_ * 0.08f * random_.Signed();
    periodLevel_ = 1.0f - rasp_ * 0.6f * random_.Uniform();
  }
  double flow = 0.0;
  if (phase_ < kOpen) {
    flow = 0.5 * (1.0 - std::cos(std::numbers::pi * phase_ / kOpen));
  } else if (phase_ < kOpen + kClose) {
    flow = std::cos(std::numbers::pi * (phase_ - kOpen) / (2.0 * kClose));
  }
  const float f = static_cast<float>(flow) * periodLevel_;
  const float slope = (f - lastFlow_) * sampleRate_ / (pitch * 6.0f + 1.0f);
  lastFlow_ = f;
  return slope;
}

float FormantVoice::Next(float pitch, const Formants& formants) {
  if (sinceTune_-- <= 0) {
    sinceTune_ = kTuneEvery;
    for (size_t i = 0; i < 3; ++i) {
      resonators_[i].Set(formants.frequency[i], formants.frequency[i] / formants.bandwidth[i], sampleRate_);
    }
  }
  const float source = Glottis(pitch) + breath_ * random_.Signed() * (0.3f + lastFlow_);
  float out = 0.0f;
  for (size_t i = 0; i < 3; ++i) out += kFormantGain[i] * resonators_[i].Process(source, FilterType::Bandpass);
  return out;
}

}  // namespace platform
