#pragma once
// What a behaviour is told when its object starts or stops touching another.
#include "platform/core/Math.h"

namespace platform {

class Collider;
class GameObject;

struct Collision {
  Collider* collider = nullptr;      // the other object's collider
  GameObject* gameObject = nullptr;  // the other object (owner of its rigid body, else of the collider)
  int layer = 0;                     // the other object's layer
  Vec3 relativeVelocity{0.0f};       // other's velocity minus ours at the time of the step
};

}  // namespace platform
