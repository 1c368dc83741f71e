#pragma once
// A fighter or a level that cannot be set up: a missing component, template or scene object.
// The message names the object and what it lacks.
#include <stdexcept>
#include <string>

namespace game {

class FighterSetUpError : public std::runtime_error {
 public:
  FighterSetUpError(const std::string& object, const std::string& missing)
      : std::runtime_error(object + ": " + missing) {}
};

}  // namespace game
