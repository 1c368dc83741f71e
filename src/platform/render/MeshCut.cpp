/*
 * Works out, as a fraction of the radius, how far the straight edges of round meshes fall short of
 * the true curve. SphereSag, CylinderSag and PoleTilt need only the cut, while MeshSag measures a
 * finished mesh.
 */
#include "platform/render/MeshCut.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Math.h"

namespace platform {

float SphereSag(const MeshCut& cut) {
  const float lon = 2.0f * std::numbers::pi_v<float> / static_cast<float>(cut.segments);
  const float lat = std::numbers::pi_v<float> / static_cast<float>(cut.rings);
  const Vec3 a(1.0f, 0.0f, 0.0f);
  const Vec3 b(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
  // With 16 segments and 10 rings the diagonal's middle lies 0.969 from the centre, a sag of
  // 0.031.
  return 1.0f - glm::length(0.5f * (a + b));
}

float CylinderSag(const MeshCut& cut) {
  return 1.0f - std::cos(std::numbers::pi_v<float> / static_cast<float>(cut.segments));
}

float PoleTilt(const MeshCut& cut) {
  // An odd count goes up to the next even one, as in LatLong, so 9 rings give the tilt of 10:
  // 0.049.
  const int rings = cut.rings + cut.rings % 2;
  return 1.0f - std::cos(std::numbers::pi_v<float> / static_cast<float>(rings));
}

float MeshSag(const MeshData& mesh) {
  float worst = 0.0f;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    for (size_t k = 0; k < 3; ++k) {
      const Vec3& a = mesh.vertices[mesh.indices[i + k]].position;
      const Vec3& b = mesh.vertices[mesh.indices[i + (k + 1) % 3]].position;
      worst = std::max(worst, 1.0f - glm::length(0.5f * (a + b)));
    }
  }
  return worst;
}

}  // namespace platform
