#pragma once
// How the built-in house-advert provider behaves, so that every path of an advert can be run:
// fill (every load gets a card), no-fill (every load fails), fail-open (loads fill, but no
// card opens) and off (no advertising: every load fails at once).
#include <optional>
#include <string>

namespace game {

enum class AdMode { Fill, NoFill, FailOpen, Off };

std::optional<AdMode> AdModeNamed(const std::string& name);
const char* AdModeName(AdMode mode);
// "fill, no-fill, fail-open, off"
std::string AdModeNames();

}  // namespace game
