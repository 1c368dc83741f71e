#pragma once
// The keys the game reads.
#include <optional>
#include <string>

namespace platform {

enum class KeyCode { None, LeftArrow, RightArrow, UpArrow, DownArrow, Z, X, C, V, P, Space, Escape, Return, Count };

// Names as input scripts write them: "Z", "X", "C", "V", "P", "Space", "Escape", "Enter",
// "Left", "Right", "Up", "Down".
std::optional<KeyCode> KeyFromName(const std::string& name);
std::string KeyName(KeyCode key);

}  // namespace platform
