#pragma once
// Physics queries and settings of the active scene's world.
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Collider;
class Rigidbody;

struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
};

class Physics {
 public:
  static constexpr unsigned kAllLayers = 0xFFFFFFFFu;
  // Colliders of the masked layers that overlap the box, in creation order. Triggers included.
  static std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                           unsigned layerMask = kAllLayers);
  // The closest hit along the ray within maxDistance, against the masked layers.
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, unsigned layerMask,
                      RaycastHit& hit);
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = 1e6f,
                      unsigned layerMask = kAllLayers);
  // Whether bodies on the two layers collide (the matrix from assets/physics.json).
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  static Vec3 gravity();
};

}  // namespace platform
