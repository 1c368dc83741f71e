#pragma once
// The definition of CharacterControl::Tell, for the fight code that publishes.
#include "fighter/CharacterControl.h"
#include "fighter/FightEvents.h"
#include "fighter/FightStage.h"

namespace game {

template <class Event>
void CharacterControl::Tell(const Event& event) const {
  if (_stage) _stage->Events().Publish(event);
}

}  // namespace game
