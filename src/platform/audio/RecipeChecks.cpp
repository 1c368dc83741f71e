/*
 * Validates decoded recipes and turns the pattern text of music tracks into steps. CheckSound and
 * PrepareMusic are the entry points; both record the recipe's name in the caller's set, and both
 * reach CheckLayer, since a drum hit is built from the same layers as a sound effect. PrepareTrack
 * hands the text to ParseDrumPattern or ParseNotes and then compares the step count they store
 * with the loop's. Every check goes through Expect, and the nested PathScope objects make the
 * error point at the exact JSON element.
 */
#include "platform/audio/RecipeChecks.h"

#include <cmath>
#include <initializer_list>
#include <sstream>
#include <utility>

#include "platform/audio/NoteName.h"

namespace platform {
namespace {
// Fails at `key` inside the current path unless `ok`.
void Expect(DecodeContext& ctx, const char* key, bool ok, const std::string& expected) {
  // Callers carry on as if the condition held, so a failure has to leave by exception: ParseNotes,
  // for one, dereferences the frequency right after its check.
  if (ok) return;
  PathScope scope(ctx, key);
  ctx.Fail(expected);
}

// NaN and infinities are refused along with values outside the closed range.
bool InRange(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }

constexpr float kMaxSoundSeconds = 30.0f;
constexpr float kMaxMusicSeconds = 120.0f;
constexpr float kTopFrequency = 20000.0f;
using Times = std::initializer_list<std::pair<const char*, float>>;
}  // namespace

void RecipeChecks::CheckName(const std::string& name, std::set<std::string>& names, DecodeContext& ctx) {
  // "/" separates collection and name in a clip path, so a name containing one would make the path
  // ambiguous.
  Expect(ctx, "name", !name.empty() && name.find_first_of("/#") == std::string::npos,
         "a non-empty name without \"/\" or \"#\"");
  // The insert is both the test and the record: it reports false when a sound or a loop of this
  // file already took the name.
  Expect(ctx, "name", names.insert(name).second, "a name not used before in this file (\"" + name + "\" is)");
}

void RecipeChecks::CheckSound(const SoundRecipe& r, std::set<std::string>& names, DecodeContext& ctx) {
  CheckName(r.name, names, ctx);
  // Written as what must hold, so that NaN, which compares false, fails too.
  Expect(ctx, "length", r.length > 0.0f && r.length <= kMaxSoundSeconds, "a length in seconds above 0 and at most 30");
  Expect(ctx, "peak", r.peak > 0.0f && r.peak <= 1.0f, "a peak level above 0 and at most 1");
  Expect(ctx, "variants", r.variants >= 1 && r.variants <= 16, "a variant count from 1 to 16");
  {
    PathScope vary(ctx, "vary");
    Expect(ctx, "pitch", InRange(r.vary.pitch, 0.0f, 0.5f), "a pitch spread from 0 to 0.5");
    Expect(ctx, "gain", InRange(r.vary.gain, 0.0f, 0.9f), "a gain spread from 0 to 0.9");
  }
  Expect(ctx, "layers", !r.layers.empty(), "at least one layer");
  PathScope layers(ctx, "layers");
  for (size_t i = 0; i < r.layers.size(); ++i) {
    PathScope at(ctx, i);
    // The clip's length goes along because a layer has to start before the clip ends.
    CheckLayer(r.layers[i], r.length, ctx);
  }
}

void RecipeChecks::CheckLayer(const SoundLayer& l, float clipLength, DecodeContext& ctx) {
  Expect(ctx, "start", l.start >= 0.0f && l.start < clipLength, "a start time from 0 to before the clip's length");
  Expect(ctx, "length", l.length >= 0.0f, "a length in seconds, 0 or more (0: to the clip's end)");
  Expect(ctx, "gain", InRange(l.gain, -8.0f, 8.0f), "a gain from -8 to 8");
  for (auto [key, v] :
       Times{{"attack", l.attack}, {"hold", l.hold}, {"decay", l.decay}, {"release", l.release}, {"glide", l.glide}}) {
    Expect(ctx, key, InRange(v, 0.0f, kMaxSoundSeconds), "a time in seconds from 0 to 30");
  }
  Expect(ctx, "drive", InRange(l.drive, 0.0f, 20.0f), "a drive from 0 to 20");
  Expect(ctx, "q", InRange(l.q, 0.1f, 40.0f), "a filter q from 0.1 to 40");
  // From here on, fields are checked only where the layer uses them: a noise layer may carry any
  // freq, and cutoff matters once a filter is chosen.
  if (l.type == LayerType::Tone) {
    // Looking at Min and Max covers a sweep in either direction, rising or falling.
    Expect(ctx, "freq", l.freq.Min() > 0.0f && l.freq.Max() <= kTopFrequency,
           "frequencies above 0 and at most 20000 Hz");
  }
  if (l.filter != FilterType::None) {
    Expect(ctx, "cutoff", l.cutoff.Min() >= 10.0f && l.cutoff.Max() <= kTopFrequency,
           "cutoff frequencies from 10 to 20000 Hz");
  }
  if (l.type == LayerType::Voice) {
    Expect(ctx, "pitch", l.pitch.Min() >= 40.0f && l.pitch.Max() <= 1200.0f, "voice pitches from 40 to 1200 Hz");
    Expect(ctx, "breath", InRange(l.breath, 0.0f, 1.0f), "a breath level from 0 to 1");
    Expect(ctx, "rasp", InRange(l.rasp, 0.0f, 1.0f), "a rasp from 0 to 1");
    Expect(ctx, "vibrato", InRange(l.vibrato, 0.0f, 12.0f), "a vibrato depth from 0 to 12 semitones");
    Expect(ctx, "vibratoRate", InRange(l.vibratoRate, 0.0f, 30.0f), "a vibrato rate from 0 to 30 Hz");
  }
}

void RecipeChecks::PrepareMusic(MusicRecipe& r, std::set<std::string>& names, DecodeContext& ctx) {
  CheckName(r.name, names, ctx);
  // Tempo and counts are checked one by one before the loop's length is judged from them. Each may
  // be in range and the loop still too long: 64 bars of 4 beats at 120 bpm last 128 seconds and
  // fail.
  Expect(ctx, "bpm", InRange(r.bpm, 30.0f, 300.0f), "a tempo from 30 to 300 beats a minute");
  Expect(ctx, "bars", r.bars >= 1 && r.bars <= 64, "a bar count from 1 to 64");
  Expect(ctx, "beatsPerBar", r.beatsPerBar >= 1 && r.beatsPerBar <= 16, "from 1 to 16 beats a bar");
  Expect(ctx, "stepsPerBeat", r.stepsPerBeat >= 1 && r.stepsPerBeat <= 8, "from 1 to 8 steps a beat");
  Expect(ctx, "bars", r.lengthSeconds() <= kMaxMusicSeconds, "a loop of at most 120 seconds at this tempo");
  Expect(ctx, "swing", InRange(r.swing, 0.0f, 0.5f), "a swing from 0 to 0.5");
  Expect(ctx, "peak", r.peak > 0.0f && r.peak <= 1.0f, "a peak level above 0 and at most 1");
  Expect(ctx, "tracks", !r.tracks.empty(), "at least one track");
  PathScope tracks(ctx, "tracks");
  for (size_t i = 0; i < r.tracks.size(); ++i) {
    PathScope at(ctx, i);
    PrepareTrack(r.tracks[i], r, ctx);
  }
}

void RecipeChecks::PrepareTrack(MusicTrack& t, const MusicRecipe& recipe, DecodeContext& ctx) {
  Expect(ctx, "gain", InRange(t.gain, 0.0f, 8.0f), "a gain from 0 to 8");
  if (t.kind == TrackKind::Drum) {
    Expect(ctx, "pattern", !t.pattern.empty(), "a step pattern for a drum track");
    Expect(ctx, "layers", !t.layers.empty(), "the layers of the drum's hit");
    Expect(ctx, "length", t.length > 0.0f && t.length <= 4.0f, "a hit length in seconds above 0 and at most 4");
    {
      PathScope layers(ctx, "layers");
      for (size_t i = 0; i < t.layers.size(); ++i) {
        PathScope at(ctx, i);
        // The hit's length stands in for the clip's, so a layer starting at 0.3 s is refused in a
        // hit of 0.3 s.
        CheckLayer(t.layers[i], t.length, ctx);
      }
    }
    ParseDrumPattern(t, ctx);
  } else {
    Expect(ctx, "notes", !t.notes.empty(), "the notes of a synth track");
    Expect(ctx, "gate", t.gate > 0.0f && t.gate <= 1.0f, "a gate above 0 and at most 1");
    for (auto [key, v] : Times{{"attack", t.attack}, {"decay", t.decay}, {"release", t.release}, {"glide", t.glide}}) {
      Expect(ctx, key, InRange(v, 0.0f, 30.0f), "a time in seconds from 0 to 30");
    }
    Expect(ctx, "cutoff", t.cutoff.Min() >= 0.0f && t.cutoff.Max() <= kTopFrequency,
           "lowpass cutoffs from 0 (none) to 20000 Hz");
    Expect(ctx, "q", InRange(t.q, 0.1f, 40.0f), "a filter q from 0.1 to 40");
    Expect(ctx, "detune", InRange(t.detune, -100.0f, 100.0f), "a detune from -100 to 100 cents");
    Expect(ctx, "vibrato", InRange(t.vibrato, 0.0f, 12.0f), "a vibrato depth from 0 to 12 semitones");
    Expect(ctx, "drive", InRange(t.drive, 0.0f, 20.0f), "a drive from 0 to 20");
    ParseNotes(t, ctx);
  }
  // The parsers above refuse a pattern without steps, so patternSteps is above zero here and the
  // remainder is defined.
  const int total = recipe.totalSteps();
  // The pattern must repeat a whole number of times to fill the loop: in a loop of 64 steps, 16
  // steps fit four times, while 12 leave a remainder of 4 and fail.
  Expect(ctx, t.kind == TrackKind::Drum ? "pattern" : "notes", total % t.patternSteps == 0,
         "a pattern whose " + std::to_string(t.patternSteps) + " steps divide the loop's " + std::to_string(total));
}

// Stores one velocity per step, so "X.x." becomes 1, 0, 0.7, 0 with patternSteps 4. Spaces and
// bars are dropped before counting and may stand anywhere.
void RecipeChecks::ParseDrumPattern(MusicTrack& t, DecodeContext& ctx) {
  t.hits.clear();
  for (char c : t.pattern) {
    if (c == ' ' || c == '|') continue;
    // Stays negative for an unknown character, which keeps it apart from a rest's 0.
    float v = -1.0f;
    switch (c) {
      case 'X':
        v = 1.0f;
        break;
      case 'x':
        v = 0.7f;
        break;
      case 'o':
        v = 0.4f;
        break;
      case '.':
      // "-" is taken as a rest too, as a drum hit has a fixed length and cannot be held.
      case '-':
        v = 0.0f;
        break;
      default:
        break;
    }
    // Runs before the push, so hits.size() is the zero-based index of the bad step.
    Expect(ctx, "pattern", v >= 0.0f,
           std::string("steps of \"X\", \"x\", \"o\" or \".\" (found \"") + c + "\" at step " +
               std::to_string(t.hits.size()) + ")");
    t.hits.push_back(v);
  }
  t.patternSteps = static_cast<int>(t.hits.size());
  Expect(ctx, "pattern", t.patternSteps > 0, "at least one step");
}

// Splits the text at white space, one token per step. "A1 - . C2" gives an event at step 0
// spanning 2 steps and one at step 3 spanning 1, with patternSteps 4.
void RecipeChecks::ParseNotes(MusicTrack& t, DecodeContext& ctx) {
  t.events.clear();
  std::istringstream in(t.notes);
  std::string token;
  int step = 0;
  bool holding = false;  // the last step sounded a note that "-" may extend
  while (in >> token) {
    // Skips the step count at the loop's end as well, so bars take no time. A bar has to stand
    // alone: "|A1" would be read as a note name and fail.
    if (token == "|") continue;
    if (token == ".") {
      holding = false;
    } else if (token == "-") {
      // holding also guarantees that events is not empty, which back() below needs. It starts
      // false, so a pattern cannot open by extending its own last note across the repeat.
      Expect(ctx, "notes", holding, "a note before \"-\" at step " + std::to_string(step));
      ++t.events.back().steps;
    } else {
      NoteEvent e;
      e.step = step;
      std::istringstream chord(token);
      std::string name;
      // "A3+C4+E4" yields three frequencies in one event; an empty name, as in "+A3", fails in
      // NoteName.
      while (std::getline(chord, name, '+')) {
        const auto f = NoteName::Frequency(name);
        Expect(ctx, "notes", f.has_value(),
               "note names such as \"A2\", \"C#4\" or \"Eb3\", \".\" or \"-\" (found \"" + token + "\" at step " +
                   std::to_string(step) + ")");
        e.frequencies.push_back(*f);
      }
      t.events.push_back(std::move(e));
      holding = true;
    }
    ++step;
  }
  t.patternSteps = step;
  // Text made only of bars or blanks passes the earlier empty check and is stopped here.
  Expect(ctx, "notes", step > 0, "at least one step");
}

}  // namespace platform
