/*
 * Converts Euler degrees to quaternions and back; both directions must keep the same axis order.
 */
#include "platform/core/Math.h"

namespace platform {

Quat EulerDegrees(const Vec3& d) {
  const Vec3 r = glm::radians(d);
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 ToEulerDegrees(const Quat& q) {
  // Inverse of EulerDegrees (y * x * z order).
  const Mat4 m = glm::mat4_cast(q);
  const float sx = -m[2][1];
  // Rounding can push sx just past 1, where asin gives NaN.
  float x = std::asin(glm::clamp(sx, -1.0f, 1.0f));
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near x = ±90 y and z turn about one axis, so y takes the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  Vec3 deg = glm::degrees(Vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    // -30 becomes 330.
    if (deg[i] < 0.0f) deg[i] += 360.0f;
  }
  return deg;
}

}  // namespace platform
