#pragma once
// The name a player goes by in a duel. Any text is welcome, but what is stored and shown is
// held to a length the HUD and the result panels can carry, and never holds characters that
// would break a line or draw nothing (tabs, newlines, escapes).
#include <string>

namespace game {

class DuelName {
 public:
  static constexpr size_t kMostCharacters = 16;

  // The text without control characters and bytes that are no UTF-8 character, cut after
  // kMostCharacters code points (never inside one).
  static std::string Clean(const std::string& typed);
};

}  // namespace game
