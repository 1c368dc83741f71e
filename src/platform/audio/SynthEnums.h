#pragma once
// The named choices of sound recipes, as designers write them in assets/audio/*.json.
#include "platform/assets/CodecFwd.h"

namespace platform {

// What a recipe layer makes: filtered noise, an oscillator, or a voiced vowel.
enum class LayerType { Noise, Tone, Voice };
enum class Waveform { Sine, Triangle, Square, Saw };
enum class FilterType { None, Lowpass, Bandpass, Highpass };
enum class NoiseColor { White, Pink, Brown };
// Vowels of the voice layer, by their sound: "a" as in father, "e" bed, "i" beet, "o" bought,
// "u" boot, "uh" but.
enum class Vowel { A, E, I, O, U, Uh };
enum class VoiceRegister { Male, Female };
enum class TrackKind { Drum, Synth };

template <>
struct EnumNames<LayerType> {
  static constexpr const char* names[] = {"noise", "tone", "voice"};
};
template <>
struct EnumNames<Waveform> {
  static constexpr const char* names[] = {"sine", "triangle", "square", "saw"};
};
template <>
struct EnumNames<FilterType> {
  static constexpr const char* names[] = {"none", "lowpass", "bandpass", "highpass"};
};
template <>
struct EnumNames<NoiseColor> {
  static constexpr const char* names[] = {"white", "pink", "brown"};
};
template <>
struct EnumNames<Vowel> {
  static constexpr const char* names[] = {"a", "e", "i", "o", "u", "uh"};
};
template <>
struct EnumNames<VoiceRegister> {
  static constexpr const char* names[] = {"male", "female"};
};
template <>
struct EnumNames<TrackKind> {
  static constexpr const char* names[] = {"drum", "synth"};
};

}  // namespace platform
