#pragma once
// Blinks a set of objects, faster and faster, then switches its own object off (a dead
// fighter, a worn-out weapon or debris vanishes).
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/routine/Routine.h"

namespace platform {
class GameObject;
}

namespace game {

class Flicker : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<Flicker>& f);

  float flickerSpeedStart = 15.0f;
  float flickerSpeedEnd = 35.0f;
  float Duration = 1.5f;
  std::vector<platform::GameObject*> GFX;

  platform::Routine FlickerCoroutine(float delay);
};

}  // namespace game
