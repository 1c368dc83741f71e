#pragma once
// A plane as normal . p + distance = 0, with the normal of unit length.
#include "platform/core/Math.h"

namespace platform {

struct Plane {
  Vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;

  float GetDistanceToPoint(const Vec3& p) const { return glm::dot(normal, p) + distance; }
  Vec3 ClosestPointOnPlane(const Vec3& p) const { return p - normal * GetDistanceToPoint(p); }
};

}  // namespace platform
