/*
 * One table of names serves both directions, so reading and writing a key agree. Names match
 * exactly, including case.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <utility>

namespace platform {
namespace {
constexpr std::array<std::pair<const char*, KeyCode>, 12> kNames{{
    {"Left", KeyCode::LeftArrow},
    {"Right", KeyCode::RightArrow},
    {"Up", KeyCode::UpArrow},
    {"Down", KeyCode::DownArrow},
    {"Z", KeyCode::Z},
    {"X", KeyCode::X},
    {"C", KeyCode::C},
    {"V", KeyCode::V},
    {"P", KeyCode::P},
    {"Space", KeyCode::Space},
    {"Escape", KeyCode::Escape},
    {"Enter", KeyCode::Return},
}};
}  // namespace

// An unknown name gives no value, and so does "None", which is not in the table.
std::optional<KeyCode> KeyFromName(const std::string& name) {
  for (const auto& [n, k] : kNames) {
    if (name == n) return k;
  }
  return std::nullopt;
}

std::string KeyName(KeyCode key) {
  for (const auto& [n, k] : kNames) {
    if (k == key) return n;
  }
  // Also the answer for a key the table lacks.
  return "None";
}

}  // namespace platform
