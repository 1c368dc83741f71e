#pragma once
// One layer of a sound recipe: a noise burst, a tone or a voiced vowel, shaped by an envelope.
// Layers of a recipe are summed. Times are in seconds, frequencies in Hz.
//
//   {"type": "tone", "wave": "sine", "freq": [150, 50], "glide": 0.05, "decay": 0.2}
//   {"type": "noise", "filter": "bandpass", "cutoff": [2500, 700], "q": 1.2, "decay": 0.06}
//   {"type": "voice", "pitch": [170, 120], "vowel": ["a", "uh"], "register": "male", "rasp": 0.3}
#include "platform/assets/CodecFwd.h"
#include "platform/audio/SweepRange.h"
#include "platform/audio/SynthEnums.h"
#include "platform/audio/VowelGlide.h"

namespace platform {

struct SoundLayer {
  LayerType type = LayerType::Tone;
  float start = 0.0f;
  float length = 0.0f;  // 0: until the end of the clip
  float gain = 1.0f;
  // Envelope: a linear rise over `attack`, `hold` at full level, then an exponential fall
  // that loses 60 dB every `decay` seconds (0: no fall). The last `release` seconds of the
  // layer fade to zero so that no layer ends in a click.
  float attack = 0.002f;
  float hold = 0.0f;
  float decay = 0.0f;
  float release = 0.005f;
  // Seconds over which freq, cutoff, pitch and vowel glide to their end value (0: the whole layer).
  float glide = 0.0f;
  // Soft saturation: 0 is clean, 1-4 adds grit to a thump.
  float drive = 0.0f;

  // tone
  Waveform wave = Waveform::Sine;
  SweepRange freq{440.0f, 440.0f};
  // noise (and an optional filter on a tone)
  NoiseColor color = NoiseColor::White;
  FilterType filter = FilterType::None;
  SweepRange cutoff{1000.0f, 1000.0f};
  float q = 0.707f;
  // voice
  SweepRange pitch{120.0f, 120.0f};
  VowelGlide vowel;
  VoiceRegister voiceRegister = VoiceRegister::Male;
  float breath = 0.05f;      // breath noise mixed into the voice, 0..1
  float rasp = 0.0f;         // period-to-period roughness of a strained voice, 0..1
  float vibrato = 0.0f;      // depth in semitones
  float vibratoRate = 5.5f;  // Hz

  static void DescribeFields(Fields<SoundLayer>& f);
};

}  // namespace platform
