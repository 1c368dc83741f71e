#include "platform/render/MeshCut.h"

#include <cmath>
#include <numbers>

#include "platform/core/Math.h"

namespace platform {

float SphereSag(const MeshCut& cut) {
  const float lon = 2.0f * std::numbers::pi_v<float> / static_cast<float>(cut.segments);
  const float lat = std::numbers::pi_v<float> / static_cast<float>(cut.rings);
  const Vec3 a(1.0f, 0.0f, 0.0f);
  const Vec3 b(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
  return 1.0f - glm::length(0.5f * (a + b));
}

float CylinderSag(const MeshCut& cut) {
  return 1.0f - std::cos(std::numbers::pi_v<float> / static_cast<float>(cut.segments));
}

}  // namespace platform
