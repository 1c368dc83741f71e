/*
 * Turns a note name into its equal-tempered frequency, or nullopt when the text is not exactly a
 * letter, an optional accidental and an octave digit.
 */
#include "platform/audio/NoteName.h"

#include <cmath>

namespace platform {

std::optional<float> NoteName::Frequency(std::string_view name) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G, from C
  if (name.size() < 2 || name.size() > 3) return std::nullopt;
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#' || name[i] == 'b') {
    semitone += name[i] == '#' ? 1 : -1;
    ++i;
  }
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return std::nullopt;
  const int octave = name[i] - '0';
  // A4 gives 12 * 5 + 9 = 69 and so 440 Hz; Cb4 gives 59, the same pitch as B3.
  const int midi = 12 * (octave + 1) + semitone;
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

}  // namespace platform
