/*
 * Converts between AdMode values and their text through one table, which both lookups and the
 * printed list read, so they agree.
 */
#include "services/AdMode.h"

#include <array>
#include <utility>

namespace game {
namespace {

constexpr std::array<std::pair<AdMode, const char*>, 4> kNames{{
    {AdMode::Fill, "fill"},
    {AdMode::NoFill, "no-fill"},
    {AdMode::FailOpen, "fail-open"},
    {AdMode::Off, "off"},
}};

}  // namespace

std::optional<AdMode> AdModeNamed(const std::string& name) {
  for (const auto& [mode, text] : kNames) {
    // The match is exact and case-sensitive: "Fill" finds nothing.
    if (name == text) return mode;
  }
  return std::nullopt;
}

const char* AdModeName(AdMode mode) {
  for (const auto& [m, text] : kNames) {
    if (m == mode) return text;
  }
  // Reached only by a value that has no row in the table.
  return "fill";
}

std::string AdModeNames() {
  std::string names;
  for (const auto& [mode, text] : kNames) names.append(names.empty() ? "" : ", ").append(text);
  return names;
}

}  // namespace game
