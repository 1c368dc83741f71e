#include "platform/render/FogReach.h"

namespace platform {

bool BeforeFogStart(const Vec3& lo, const Vec3& hi, const Vec3& eye, float fogStart) {
  // Distance is convex, so over a box it is largest at a corner: the one farthest on each axis.
  const Vec3 farthest = glm::max(glm::abs(lo - eye), glm::abs(hi - eye));
  constexpr float kSpare = 0.01f;
  return glm::length(farthest) < fogStart * (1.0f - 1e-4f) - kSpare;
}

}  // namespace platform
