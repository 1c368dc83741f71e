/*
 * Supplies empty default texts, held in static strings so the returned references stay valid.
 */
#include "fighter/FighterController.h"

namespace game {

const std::string& FighterController::DisplayName() const {
  static const std::string kNone;
  return kNone;
}

const std::string& FighterController::Portrait() const {
  static const std::string kNone;
  return kNone;
}

}  // namespace game
