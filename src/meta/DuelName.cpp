#include "meta/DuelName.h"

#include <cstdint>

namespace game {
namespace {

// Length of the UTF-8 sequence at `at`, or 0 when the bytes there are no whole character.
size_t SequenceLength(const std::string& s, size_t at, uint32_t& codepoint) {
  const auto lead = static_cast<unsigned char>(s[at]);
  size_t length = 0;
  if (lead < 0x80) {
    codepoint = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    codepoint = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    codepoint = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    codepoint = lead & 0x07u;
  } else {
    return 0;
  }
  if (at + length > s.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(s[at + i]);
    if ((c & 0xC0) != 0x80) return 0;
    codepoint = (codepoint << 6) | (c & 0x3Fu);
  }
  // Overlong forms, surrogates and values past Unicode are no characters either.
  static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codepoint < kLeast[length] || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) return 0;
  return length;
}

bool IsControl(uint32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

std::string DuelName::Clean(const std::string& typed) {
  std::string kept;
  size_t characters = 0;
  size_t at = 0;
  while (at < typed.size() && characters < kMostCharacters) {
    uint32_t codepoint = 0;
    const size_t length = SequenceLength(typed, at, codepoint);
    if (length == 0) {
      ++at;  // a stray byte
      continue;
    }
    if (!IsControl(codepoint)) {
      kept.append(typed, at, length);
      ++characters;
    }
    at += length;
  }
  return kept;
}

}  // namespace game
