#pragma once
// One track of a music loop: a drum voice hit on a step pattern, or a synth playing notes.
//
//   {"kind": "drum", "pattern": "X...x...X...x...", "length": 0.3, "layers": [ ... ]}
//   {"kind": "synth", "notes": "A1 - . A1 C2 . G1 -", "wave": "saw", "cutoff": [900, 300]}
//
// Patterns have one token per step and repeat to fill the loop. Drum steps: "X" accent,
// "x" normal, "o" ghost, "." rest. Synth steps: a note name ("C#3", "Eb4"), a chord of notes
// joined by "+" ("A3+C4+E4"), "-" holding the previous note, "." rest. "|" separates bars
// for the reader and is skipped.
#include <string>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/audio/NoteEvent.h"
#include "platform/audio/SoundLayer.h"
#include "platform/audio/SweepRange.h"
#include "platform/audio/SynthEnums.h"

namespace platform {

struct MusicTrack {
  std::string name;
  TrackKind kind = TrackKind::Drum;
  float gain = 1.0f;
  // drum
  std::string pattern;
  float length = 0.3f;  // seconds of one hit
  std::vector<SoundLayer> layers;
  // synth
  std::string notes;
  Waveform wave = Waveform::Saw;
  float attack = 0.005f;
  float decay = 0.0f;             // seconds per 60 dB of fall while the note is held; 0: sustained
  float release = 0.04f;          // seconds of fade after the note ends
  float gate = 0.9f;              // the share of the note's steps it is held
  SweepRange cutoff{0.0f, 0.0f};  // lowpass, from the note's start to `glide` later; 0: none
  float glide = 0.15f;
  float q = 0.9f;
  float detune = 0.0f;   // cents of a second oscillator; 0: one oscillator
  float vibrato = 0.0f;  // semitones
  float vibratoRate = 5.0f;
  float drive = 0.0f;

  // Filled when the recipe is read: velocity per step (drum) or the notes (synth), and the
  // pattern's length in steps.
  std::vector<float> hits;
  std::vector<NoteEvent> events;
  int patternSteps = 0;

  static void DescribeFields(Fields<MusicTrack>& f);
};

}  // namespace platform
