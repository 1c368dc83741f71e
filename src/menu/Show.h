#pragma once
// The menu's designer references may be left empty in a reduced layout; showing or hiding
// an absent widget changes nothing.
#include "platform/core/GameObject.h"

namespace game {

inline void Show(platform::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace game
