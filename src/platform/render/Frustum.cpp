#include "platform/render/Frustum.h"

namespace platform {

Frustum::Frustum(const Mat4& viewProjection) {
  // Rows of the view-projection matrix combine into the clip planes (Gribb and Hartmann).
  const Mat4 m = glm::transpose(viewProjection);
  const Vec4 raw[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (size_t i = 0; i < planes_.size(); ++i) {
    const float len = glm::length(Vec3(raw[i]));
    planes_[i].normal = Vec3(raw[i]) / len;
    planes_[i].distance = raw[i].w / len;
  }
}

bool Frustum::Intersects(const Vec3& boxMin, const Vec3& boxMax) const {
  for (const Plane& p : planes_) {
    // The corner furthest along the plane's inward normal.
    const Vec3 corner(p.normal.x >= 0.0f ? boxMax.x : boxMin.x, p.normal.y >= 0.0f ? boxMax.y : boxMin.y,
                      p.normal.z >= 0.0f ? boxMax.z : boxMin.z);
    if (p.GetDistanceToPoint(corner) < 0.0f) return false;
  }
  return true;
}

}  // namespace platform
