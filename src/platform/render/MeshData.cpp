/*
 * Joins transformed meshes into one triangle list and finds the extent of a mesh.
 */
#include "platform/render/MeshData.h"

#include <limits>

namespace platform {

void MeshData::Append(const MeshData& other, const Mat4& transform, const Vec4& color) {
  // Taken before any vertex is added: the other mesh's indices count from 0 and must be shifted
  // past the vertices already here.
  const auto base = static_cast<uint32_t>(vertices.size());
  // The inverse transpose keeps normals perpendicular to their faces under uneven scaling; it
  // needs an invertible transform.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (const Vertex& v : other.vertices) {
    Vertex out;
    out.position = Vec3(transform * Vec4(v.position, 1.0f));
    out.normal = glm::normalize(normalMatrix * v.normal);
    out.color = color;
    vertices.push_back(out);
  }
  for (uint32_t i : other.indices) indices.push_back(base + i);
}

Vec3 MeshData::boundsMin() const {
  Vec3 m(std::numeric_limits<float>::max());
  for (const Vertex& v : vertices) m = glm::min(m, v.position);
  return vertices.empty() ? Vec3(0.0f) : m;
}

Vec3 MeshData::boundsMax() const {
  Vec3 m(std::numeric_limits<float>::lowest());
  for (const Vertex& v : vertices) m = glm::max(m, v.position);
  return vertices.empty() ? Vec3(0.0f) : m;
}

}  // namespace platform
