/*
 * Finds what a flying weapon or object touches in a step and sorts it by kind. Scan queries the
 * box and remembers each new collider in the caller's list, so one list must last for a whole
 * flight and be emptied before the next. Break then runs on the objects the caller has chosen.
 */
#include "arena/ThrownHits.h"

#include <algorithm>

#include "arena/BreakableObj.h"
#include "fighter/CharacterControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game {

std::vector<platform::Collider*> ThrownHits::Box(const platform::Vec3& at, const platform::Vec2& size, unsigned mask) {
  // The box reaches 1.5 to each side in x whatever the attack; a length of 2 reaches 1 each way
  // along z.
  const platform::Vec3 halfExtents(1.5f, size.y, size.x / 2.0f);
  return platform::Physics::OverlapBox(at, halfExtents, platform::Identity(), mask);
}

ThrownHits ThrownHits::Scan(const platform::Vec3& at, const platform::Vec2& size, unsigned mask,
                            std::vector<platform::Collider*>& hitBefore) {
  const int destroyable = platform::LayerMask::NameToLayer("DestroyableObject");
  ThrownHits hits;
  for (platform::Collider* c : Box(at, size, mask)) {
    if (std::find(hitBefore.begin(), hitBefore.end(), c) != hitBefore.end()) continue;
    // Remembered before sorting, so a collider that is neither breakable nor fighter is not looked
    // at again.
    hitBefore.push_back(c);
    if (c->gameObject()->layer == destroyable) {
      if (BreakableObj* object = c->gameObject()->GetComponentInParent<BreakableObj>()) hits.objects.push_back(object);
    } else if (CharacterControl* fighter = c->gameObject()->GetComponentInParent<CharacterControl>()) {
      hits.fighters.push_back(fighter);
    }
  }
  return hits;
}

void ThrownHits::Break(const std::vector<BreakableObj*>& struck, platform::GameObject* breaker, int direction) {
  for (BreakableObj* object : struck) {
    // Set before Breake so that the breaker is already known while the object breaks.
    object->_breaker = breaker;
    object->Breake(direction);
  }
}

}  // namespace game
