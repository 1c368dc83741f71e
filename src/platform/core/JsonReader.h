#pragma once
// The one way text becomes JSON in the program: designer data, preferences, input scripts.
// Whatever the text holds (broken syntax, a number no double can hold, nesting a million
// levels deep) the result is a parsed value or a JsonReadError naming the file, line and
// column; never another exception and never a stack overflow in a later walk of the value.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/core/JsonReadError.h"

namespace platform {

class JsonReader {
 public:
  JsonReader() = delete;

  // Deeper than any file the game reads needs (its deepest is under 20 levels), and shallow
  // enough that the recursive walks over a parsed value stay far from the stack's end.
  static constexpr int kMaxDepth = 100;

  // `shownName` names the text in errors (a file name, as the user should see it).
  static nlohmann::json Parse(std::string_view text, const std::string& shownName);
};

}  // namespace platform
