#pragma once
// Note names as music recipes write them: a letter A-G, an optional "#" or "b", an octave
// 0-8 ("A4" is 440 Hz, "C4" middle C).
#include <optional>
#include <string_view>

namespace platform {

class NoteName {
 public:
  static std::optional<float> Frequency(std::string_view name);
};

}  // namespace platform
