/*
 * Renders a sound recipe into mono samples. Render derives a random stream from seed and variant,
 * RenderLayers sums the layers into one buffer, and Normalize scales the result to its peak. For
 * each layer SpanOf works out the samples it covers, and a noise, tone or voice renderer supplies
 * a per-sample source to Accumulate, which applies envelope, drive and gain. The layers share one
 * random stream, so their order affects the noise they get.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/Envelope.h"
#include "platform/audio/FormantVoice.h"
#include "platform/audio/Glide.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/StateVariableFilter.h"

namespace platform {
namespace {
constexpr float kRate = static_cast<float>(SoundSynth::kSampleRate);
// A compromise: a sweep moves little in 16 samples, and new coefficients for every sample would
// cost much more.
constexpr int kRetuneEvery = 16;  // samples between filter coefficient updates

// Noise of a colour, one sample at a time, roughly unit level.
class Noise {
 public:
  Noise(NoiseColor color, SynthRandom& random) : color_(color), random_(random) {}
  float Next() {
    const float w = random_.Signed();
    switch (color_) {
      case NoiseColor::White:
        return w;
      case NoiseColor::Pink:  // Paul Kellet's economy filter
        b0_ = 0.99765f * b0_ + w * 0.0990460f;
        b1_ = 0.96300f * b1_ + w * 0.2965164f;
        b2_ = 0.57000f * b2_ + w * 1.0526913f;
        return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.25f;
      case NoiseColor::Brown:
        // A leaky running sum: dividing by 1.02 pulls the value back toward zero, so it cannot
        // drift away, and a constant input settles at its own level.
        b0_ = (b0_ + 0.02f * w) / 1.02f;
        return b0_ * 3.5f;
    }
    return w;
  }

 private:
  NoiseColor color_;
  SynthRandom& random_;
  float b0_ = 0.0f, b1_ = 0.0f, b2_ = 0.0f;
};

struct Span {
  long first = 0;
  long count = 0;
  float glideSamples = 1.0f;
};

// Converts the layer's times to samples and cuts it off at the buffer's end. At 44100 Hz, a layer
// with start 0.1 and length 0 in a clip of 0.25 s gets first 4410 and count 6615.
Span SpanOf(const SoundLayer& layer, float clipLength, long total) {
  Span s;
  s.first = std::lround(std::max(layer.start, 0.0f) * kRate);
  const float length = layer.length > 0.0f ? layer.length : clipLength - layer.start;
  // The upper bound is what keeps Accumulate from writing past the buffer; a layer starting beyond
  // the end gets 0 samples.
  s.count = std::clamp(std::lround(length * kRate), 0L, std::max(total - s.first, 0L));
  // At least one sample, because Accumulate divides by it.
  s.glideSamples = std::max(1.0f, (layer.glide > 0.0f ? layer.glide : length) * kRate);
  return s;
}

// Sums `source(i, u)` (i: sample of the layer, u: glide position 0..1) into the output,
// through the layer's envelope, drive and gain.
template <class Source>
void Accumulate(const SoundLayer& layer, const Span& span, float* out, Source&& source) {
  // Built from the clamped count rather than layer.length, so the release fade still ends on the
  // last sample when the clip cuts the layer short.
  Envelope env(layer.attack, layer.hold, layer.decay, layer.release, static_cast<float>(span.count) / kRate, kRate);
  const float drive = 1.0f + std::max(layer.drive, 0.0f);
  // Keeps full level at full level: drive 1 gives tanh(2) = 0.964, and the factor 1.037 brings an
  // input of 1 back to 1.
  const float driveNorm = layer.drive > 0.0f ? 1.0f / std::tanh(drive) : 1.0f;
  for (long i = 0; i < span.count; ++i) {
    const float u = std::min(static_cast<float>(i) / span.glideSamples, 1.0f);
    // The envelope comes before the saturation, so the grit eases as the layer fades; gain comes
    // after it and changes loudness only.
    float x = source(i, u) * env.Next();
    if (layer.drive > 0.0f) x = std::tanh(x * drive) * driveNorm;
    out[span.first + i] += x * layer.gain;
  }
}

void RenderNoise(const SoundLayer& layer, const Span& span, float k, SynthRandom& random, float* out) {
  Noise noise(layer.color, random);
  StateVariableFilter filter;
  Glide cutoff(layer.cutoff.Scaled(k), span.glideSamples);
  Accumulate(layer, span, out, [&](long i, float) {
    if (layer.filter == FilterType::None) return noise.Next();
    // True at sample 0, so the filter is tuned before its first use. The skip equals the update
    // interval, which keeps the sweep in time with the samples.
    if (i % kRetuneEvery == 0) filter.Set(cutoff.Skip(kRetuneEvery), layer.q, kRate);
    return filter.Process(noise.Next(), layer.filter);
  });
}

void RenderTone(const SoundLayer& layer, const Span& span, float k, float* out) {
  Oscillator osc(layer.wave);
  StateVariableFilter filter;
  // The variant's pitch scale moves the filter sweep along with the tone, so the timbre follows
  // the pitch.
  Glide freq(layer.freq.Scaled(k), span.glideSamples);
  Glide cutoff(layer.cutoff.Scaled(k), span.glideSamples);
  Accumulate(layer, span, out, [&](long i, float) {
    const float x = osc.Next(freq.Next(), kRate);
    if (layer.filter == FilterType::None) return x;
    if (i % kRetuneEvery == 0) filter.Set(cutoff.Skip(kRetuneEvery), layer.q, kRate);
    return filter.Process(x, layer.filter);
  });
}

void RenderVoice(const SoundLayer& layer, const Span& span, float k, SynthRandom& random, float* out) {
  FormantVoice voice(layer.breath, layer.rasp, kRate, random);
  const auto from = FormantVoice::Of(layer.vowel.from, layer.voiceRegister);
  const auto to = FormantVoice::Of(layer.vowel.to, layer.voiceRegister);
  Glide pitch(layer.pitch.Scaled(k), span.glideSamples);
  const float vibratoStep = 2.0f * std::numbers::pi_v<float> * layer.vibratoRate / kRate;
  Accumulate(layer, span, out, [&](long i, float u) {
    float f0 = pitch.Next();
    // Semitones become a frequency ratio: a depth of 12 swings between half and double the pitch.
    if (layer.vibrato != 0.0f) f0 *= std::exp2(layer.vibrato * std::sin(vibratoStep * static_cast<float>(i)) / 12.0f);
    // The vowel blends along u and is not scaled by k, so a variant changes the voice's pitch but
    // not its vowel targets.
    return voice.Next(f0, FormantVoice::Blend(from, to, u));
  });
}
}  // namespace

std::vector<float> SoundSynth::RenderLayers(const std::vector<SoundLayer>& layers, float length, float pitchScale,
                                            SynthRandom& random) {
  std::vector<float> out(static_cast<size_t>(SampleCount(length)), 0.0f);
  const long total = static_cast<long>(out.size());
  for (const SoundLayer& layer : layers) {
    const Span span = SpanOf(layer, length, total);
    // Nothing to render, and the envelope is never built for a layer of zero length.
    if (span.count <= 0) continue;
    switch (layer.type) {
      case LayerType::Noise:
        RenderNoise(layer, span, pitchScale, random, out.data());
        break;
      case LayerType::Tone:
        RenderTone(layer, span, pitchScale, out.data());
        break;
      case LayerType::Voice:
        RenderVoice(layer, span, pitchScale, random, out.data());
        break;
    }
  }
  return out;
}

void SoundSynth::Normalize(std::vector<float>& samples, float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  // Silence stays silence; dividing by a level near zero would blow up rounding noise.
  if (loudest < 1e-9f) return;
  const float k = peak / loudest;
  for (float& s : samples) s *= k;
}

long SoundSynth::SampleCount(float length) { return std::max(0L, std::lround(length * kRate)); }

std::vector<float> SoundSynth::Render(const SoundRecipe& recipe, int variant, uint64_t seed) {
  // Each variant has its own stream, so variants differ in their noise as well as in pitch.
  SynthRandom spread(seed ^ (0xA24BAED4963EE407ull * static_cast<uint64_t>(variant + 1)));
  float pitchScale = 1.0f, gain = 1.0f;
  // Variant 0 is the recipe as written. For the others, a pitch spread of 0.08 and a draw of 0.5
  // give a scale of 1.04.
  if (variant > 0) {
    pitchScale = 1.0f + recipe.vary.pitch * spread.Signed();
    gain = 1.0f - recipe.vary.gain * spread.Uniform();
  }
  SynthRandom random(spread.Next());
  std::vector<float> samples = RenderLayers(recipe.layers, recipe.length, pitchScale, random);
  // The variant's gain lowers the target peak, because a gain applied to the samples earlier would
  // be undone by the normalising.
  Normalize(samples, recipe.peak * gain);
  return samples;
}

}  // namespace platform
