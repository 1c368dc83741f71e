/*
 * Renders a music recipe into one seamless loop of samples. Each track with a pattern is drawn
 * into a cleared buffer, scaled by its gain and added to the output, which is normalized once at
 * the end. A drum track renders one hit and stamps it at the steps that sound; the other tracks
 * render notes and reuse equal ones. Both place sounds through Grid for timing and AddWrapped for
 * the tails.
 */
#include "platform/audio/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

#include "platform/audio/Glide.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/SoundSynth.h"
#include "platform/audio/StateVariableFilter.h"
#include "platform/audio/SynthRandom.h"

namespace platform {
namespace {
constexpr float kRate = static_cast<float>(SoundSynth::kSampleRate);

// In a loop of 100 samples, a 10-sample sound at 95 fills 95 to 99, then 0 to 4. A sound longer
// than the loop goes round again over itself. `start` must not be negative, since % would keep the
// sign and give a bad index.
void AddWrapped(std::vector<float>& loop, const std::vector<float>& sound, long start, float gain) {
  const long n = static_cast<long>(loop.size());
  if (n == 0) return;
  long j = start % n;
  for (float s : sound) {
    loop[static_cast<size_t>(j)] += s * gain;
    if (++j == n) j = 0;
  }
}

// A sine LFO by rotation: one multiply-add pair a sample instead of a sin().
class Lfo {
 public:
  explicit Lfo(float rate)
      : c_(std::cos(2.0f * std::numbers::pi_v<float> * rate / kRate)),
        s_(std::sin(2.0f * std::numbers::pi_v<float> * rate / kRate)) {}
  float Next() {
    const float y = y_;
    // Both new values need the old x_, so the new one waits in a local until y_ is done.
    const float x = x_ * c_ - y_ * s_;
    y_ = x_ * s_ + y_ * c_;
    x_ = x;
    return y;
  }

 private:
  float c_, s_, x_ = 1.0f, y_ = 0.0f;
};

// A held note (or chord): attack, an optional fall while held, then a linear release from
// wherever the level had got to. The chord's oscillators share one filter and one drive.
std::vector<float> RenderNote(const MusicTrack& track, const std::vector<float>& frequencies, long held) {
  // The 1 ms floor keeps the release above zero samples, since the fade divides by it.
  const long release = std::lround(std::max(track.release, 0.001f) * kRate);
  const long n = held + release;
  std::vector<float> note(static_cast<size_t>(n), 0.0f);
  // The oscillators first, block by block.
  std::vector<float> bend;
  if (track.vibrato != 0.0f) {
    // 2^(v/12 · lfo) ≈ 1 + (ln 2 · v/12) · lfo for the small depths vibrato uses.
    const float depth = track.vibrato * 0.05776227f;
    Lfo lfo(track.vibratoRate);
    bend.resize(note.size());
    for (float& b : bend) b = 1.0f + depth * lfo.Next();
  }
  const float* bends = bend.empty() ? nullptr : bend.data();
  // Scales by the root of the note count, so a four-note chord has each note at 0.5 and does not
  // grow four times as loud.
  const float voices = 1.0f / std::sqrt(static_cast<float>(frequencies.size()));
  // Detune is in cents, 1200 to the octave: 10 gives a factor of about 1.0058, so 440 Hz is paired
  // with about 442.5 Hz. Each of the pair plays at half level.
  const float detune = std::exp2(track.detune / 1200.0f);
  for (float f : frequencies) {
    if (track.detune != 0.0f) {
      Oscillator(track.wave).Add(note.data(), n, f, bends, 0.5f * voices, kRate);
      Oscillator(track.wave, 0.37).Add(note.data(), n, f * detune, bends, 0.5f * voices, kRate);
    } else {
      Oscillator(track.wave).Add(note.data(), n, f, bends, voices, kRate);
    }
  }
  // Then filter, drive and envelope in one pass.
  const long attack = std::max(1L, std::lround(track.attack * kRate));
  const float fall = track.decay > 0.0f ? std::exp(-6.9077553f / (track.decay * kRate)) : 1.0f;
  const bool filtered = track.cutoff.Max() > 0.0f;
  Glide cutoff(track.cutoff, track.glide * kRate);
  const float drive = 1.0f + std::max(track.drive, 0.0f);
  // Scales the tanh curve so that an input of 1 still comes out as 1, whatever the drive.
  const float driveNorm = 1.0f / std::tanh(drive);
  StateVariableFilter filter;
  float level = 1.0f, releaseFrom = 1.0f;
  for (long i = 0; i < n; ++i) {
    float env;
    if (i < attack) {
      env = static_cast<float>(i + 1) / static_cast<float>(attack);
    } else if (i < held) {
      env = level;
      level *= fall;
    } else {
      env = releaseFrom * static_cast<float>(n - 1 - i) / static_cast<float>(release);
    }
    if (i == held - 1) releaseFrom = env;
    float x = note[static_cast<size_t>(i)];
    if (filtered) {
      // The filter is retuned once per 16 samples to save work. Skip(16) moves the glide on by the
      // same amount, so it still lasts `glide` seconds.
      if (i % 16 == 0) filter.Set(cutoff.Skip(16), track.q, kRate);
      x = filter.Process(x, FilterType::Lowpass);
    }
    if (track.drive > 0.0f) x = std::tanh(x * drive) * driveNorm;
    note[static_cast<size_t>(i)] = x * env;
  }
  return note;
}

struct Grid {
  double stepSeconds;
  float swing;
  // At 120 bpm with 4 steps a beat, a step is 0.125 s; swing 0.5 moves step 1 from 0.125 s to
  // 0.1875 s and leaves step 2 at 0.25 s. Each start is rounded from its absolute time, so
  // rounding errors do not add up.
  long StartOf(int step) const {
    double t = step * stepSeconds;
    if (step % 2 == 1) t += swing * stepSeconds;
    return std::lround(t * kRate);
  }
};

void RenderDrum(const MusicTrack& track, const MusicRecipe& recipe, const Grid& grid, SynthRandom& random,
                std::vector<float>& loop) {
  const std::vector<float> hit = SoundSynth::RenderLayers(track.layers, track.length, 1.0f, random);
  for (int s = 0; s < recipe.totalSteps(); ++s) {
    // The pattern repeats by the modulo: 16 steps play four times in a 64-step loop. `hits` needs
    // at least patternSteps entries.
    const float velocity = track.hits[static_cast<size_t>(s % track.patternSteps)];
    if (velocity > 0.0f) AddWrapped(loop, hit, grid.StartOf(s), velocity);
  }
}

void RenderSynth(const MusicTrack& track, const MusicRecipe& recipe, const Grid& grid, std::vector<float>& loop) {
  // Repeated notes sound the same: render each (pitches, length) once.
  std::map<std::pair<std::vector<float>, long>, std::vector<float>> rendered;
  for (int base = 0; base < recipe.totalSteps(); base += track.patternSteps) {
    for (const NoteEvent& e : track.events) {
      const long start = grid.StartOf(base + e.step);
      // Two steps of 0.125 s at gate 0.9 are held for 0.225 s, and the release rings on after
      // that. At least one sample is held.
      const long held = std::max(1L, std::lround(e.steps * grid.stepSeconds * track.gate * kRate));
      // The key needs only pitches and length because the map lives for a single track, whose
      // other settings do not change.
      auto key = std::make_pair(e.frequencies, held);
      auto it = rendered.find(key);
      if (it == rendered.end()) it = rendered.emplace(key, RenderNote(track, e.frequencies, held)).first;
      AddWrapped(loop, it->second, start, 1.0f);
    }
  }
}
}  // namespace

long MusicSynth::SampleCount(const MusicRecipe& recipe) { return std::lround(recipe.lengthSeconds() * kRate); }

std::vector<float> MusicSynth::Render(const MusicRecipe& recipe, uint64_t seed) {
  std::vector<float> out(static_cast<size_t>(SampleCount(recipe)), 0.0f);
  const Grid grid{recipe.stepSeconds(), recipe.swing};
  std::vector<float> buffer(out.size());
  for (size_t t = 0; t < recipe.tracks.size(); ++t) {
    const MusicTrack& track = recipe.tracks[t];
    // A pattern of zero steps would divide by zero in RenderDrum and never advance the loop in
    // RenderSynth.
    if (track.patternSteps <= 0) continue;
    std::fill(buffer.begin(), buffer.end(), 0.0f);
    // Each track draws from its own generator, so a change in how many numbers one track uses
    // leaves the others as they were. The seed depends on the track's position, so reordering
    // tracks can change how drums sound.
    SynthRandom random(seed + 0x9E3779B97F4A7C15ull * (t + 1));
    if (track.kind == TrackKind::Drum) {
      RenderDrum(track, recipe, grid, random, buffer);
    } else {
      RenderSynth(track, recipe, grid, buffer);
    }
    for (size_t i = 0; i < out.size(); ++i) out[i] += buffer[i] * track.gain;
  }
  SoundSynth::Normalize(out, recipe.peak);
  return out;
}

}  // namespace platform
