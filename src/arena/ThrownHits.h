#pragma once
// What a thrown weapon or object meets in one step of its flight: the box query along its
// path and the sorting of the new colliders into breakable objects and fighters. Each thrower
// keeps its own rules for what to do with them.
#include <vector>

#include "platform/core/Math.h"

namespace platform {
class Collider;
class GameObject;
}  // namespace platform

namespace game {

class BreakableObj;
class CharacterControl;

struct ThrownHits {
  std::vector<BreakableObj*> objects;       // breakables met for the first time, in query order
  std::vector<CharacterControl*> fighters;  // fighters met for the first time, in query order

  // The colliders in the box of a throw attack of `size` (length along z, height) around `at`.
  static std::vector<platform::Collider*> Box(const platform::Vec3& at, const platform::Vec2& size, unsigned mask);
  // What the box holds that is new: colliders in `hitBefore` are passed over, the others added to it.
  static ThrownHits Scan(const platform::Vec3& at, const platform::Vec2& size, unsigned mask,
                         std::vector<platform::Collider*>& hitBefore);
  // Breaks the struck objects after the pass (what a break releases must not join the pass).
  static void Break(const std::vector<BreakableObj*>& struck, platform::GameObject* breaker, int direction);
};

}  // namespace game
