#pragma once
// The six planes of a view-projection, for skipping what lies wholly outside the picture.
#include <array>

#include "platform/core/Math.h"
#include "platform/render/Plane.h"

namespace platform {

class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);

  // False only when the box lies wholly outside one plane (a box near a corner may pass).
  bool Intersects(const Vec3& boxMin, const Vec3& boxMax) const;
  const std::array<Plane, 6>& planes() const { return planes_; }

 private:
  std::array<Plane, 6> planes_;
};

}  // namespace platform
