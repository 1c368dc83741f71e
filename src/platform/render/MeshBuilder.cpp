#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

void Quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  const auto base = static_cast<uint32_t>(m.vertices.size());
  for (const Vec3& p : {a, b, c, d}) m.vertices.push_back({p, n, Vec4(1, 1, 1, 0)});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// A latitude/longitude sphere whose upper half is lifted by `lift` and lower half lowered by
// it: a sphere for lift 0, a capsule otherwise.
MeshData LatLong(float radius, float lift, int segments, int rings) {
  MeshData m;
  rings += rings % 2;  // an equator row is needed to split the halves
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(rings);
    const float phi = v * kPi;
    const float y = std::cos(phi);
    const float ring = std::sin(phi);
    // The equator row appears twice, once in each half, so the straight part has flat normals.
    const int copies = (r == rings / 2 && lift > 0.0f) ? 2 : 1;
    for (int c = 0; c < copies; ++c) {
      const float shift = (r < rings / 2 || (r == rings / 2 && c == 0)) ? lift : -lift;
      for (int s = 0; s <= segments; ++s) {
        const float theta = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * kPi;
        const Vec3 n(ring * std::sin(theta), y, ring * std::cos(theta));
        m.vertices.push_back({n * radius + Vec3(0, shift, 0), n, Vec4(1, 1, 1, 0)});
      }
    }
  }
  const int rows = static_cast<int>(m.vertices.size()) / (segments + 1) - 1;
  for (int r = 0; r < rows; ++r) {
    for (int s = 0; s < segments; ++s) {
      const auto a = static_cast<uint32_t>(r * (segments + 1) + s);
      const auto b = a + static_cast<uint32_t>(segments + 1);
      // The rows at the poles are single points: their half of the quad has no area, yet the
      // driver would still set it up, once per pass.
      if (r > 0) {
        for (uint32_t i : {a, b, a + 1}) m.indices.push_back(i);
      }
      if (r < rows - 1) {
        for (uint32_t i : {a + 1, b, b + 1}) m.indices.push_back(i);
      }
    }
  }
  return m;
}

}  // namespace

MeshData MeshBuilder::Box(const Vec3& size) {
  const Vec3 h = size * 0.5f;
  MeshData m;
  Quad(m, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {1, 0, 0});
  Quad(m, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-1, 0, 0});
  Quad(m, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 1, 0});
  Quad(m, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0});
  Quad(m, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1});
  Quad(m, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {0, 0, -1});
  return m;
}

MeshData MeshBuilder::RoundedBox(const Vec3& size, float bevel, int segments, int rings) {
  // A sphere's octants pushed out to the box's inner corners: smooth normals all round.
  const float b = std::clamp(bevel, 0.0f, 0.5f * std::min({size.x, size.y, size.z}));
  MeshData m = LatLong(1.0f, 0.0f, segments, rings);
  const Vec3 inner = size * 0.5f - Vec3(b);
  for (Vertex& v : m.vertices) {
    // Normals a rounding error below 0 (the seam, the equator) count as positive, or the
    // strips that span the flat faces would all fall on one side and leave holes.
    const auto side = [](float n) { return n >= -1e-5f ? 1.0f : -1.0f; };
    const Vec3 s(side(v.normal.x), side(v.normal.y), side(v.normal.z));
    v.position = v.normal * b + inner * s;
  }
  return m;
}

MeshData MeshBuilder::Sphere(float diameter, int segments, int rings) {
  return LatLong(diameter * 0.5f, 0.0f, segments, rings);
}

MeshData MeshBuilder::GeoSphere(float diameter, int frequency) {
  const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
  const Vec3 corners[12] = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                            {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  const int faces[20][3] = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                            {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                            {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  const int k = std::max(frequency, 1);
  const float r = diameter * 0.5f;
  MeshData m;
  std::map<std::array<float, 3>, uint32_t> shared;
  // A point of a face by its weights. The corners are summed in the order of their numbers, so
  // a point on an edge comes out the same from both faces that share it and is made once.
  const auto point = [&](const int* face, int i, int j) {
    std::array<std::pair<int, float>, 3> w{
        {{face[0], static_cast<float>(k - i - j)}, {face[1], static_cast<float>(i)}, {face[2], static_cast<float>(j)}}};
    std::sort(w.begin(), w.end());
    Vec3 p(0.0f);
    for (const auto& [corner, weight] : w) p += corners[corner] * weight;
    const Vec3 n = glm::normalize(p);
    const auto [it, added] = shared.try_emplace({n.x, n.y, n.z}, static_cast<uint32_t>(m.vertices.size()));
    if (added) m.vertices.push_back({n * r, n, Vec4(1, 1, 1, 0)});
    return it->second;
  };
  const auto triangle = [&](uint32_t a, uint32_t b, uint32_t c) {
    // Wound counter-clockwise seen from outside, whatever order the corners came in.
    const Vec3& pa = m.vertices[a].position;
    const Vec3 facing = glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
    if (glm::dot(facing, pa) < 0.0f) std::swap(b, c);
    for (uint32_t i : {a, b, c}) m.indices.push_back(i);
  };
  for (const auto& face : faces) {
    for (int i = 0; i < k; ++i) {
      for (int j = 0; i + j < k; ++j) {
        triangle(point(face, i, j), point(face, i + 1, j), point(face, i, j + 1));
        if (i + j < k - 1) triangle(point(face, i + 1, j), point(face, i + 1, j + 1), point(face, i, j + 1));
      }
    }
  }
  return m;
}

MeshData MeshBuilder::Capsule(float diameter, float height, int segments, int rings) {
  const float r = diameter * 0.5f;
  const float lift = std::max(0.0f, height * 0.5f - r);
  return LatLong(r, std::max(lift, 1e-4f), segments, rings);
}

MeshData MeshBuilder::Cylinder(float diameter, float height, int segments) {
  MeshData m;
  const float r = diameter * 0.5f;
  const float h = height * 0.5f;
  for (int s = 0; s < segments; ++s) {
    const float t0 = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * kPi;
    const float t1 = static_cast<float>(s + 1) / static_cast<float>(segments) * 2.0f * kPi;
    const Vec3 d0(std::sin(t0), 0, std::cos(t0));
    const Vec3 d1(std::sin(t1), 0, std::cos(t1));
    // The side quad, with smooth normals.
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({d0 * r + Vec3(0, -h, 0), d0, Vec4(1, 1, 1, 0)});
    m.vertices.push_back({d1 * r + Vec3(0, -h, 0), d1, Vec4(1, 1, 1, 0)});
    m.vertices.push_back({d1 * r + Vec3(0, h, 0), d1, Vec4(1, 1, 1, 0)});
    m.vertices.push_back({d0 * r + Vec3(0, h, 0), d0, Vec4(1, 1, 1, 0)});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
    // The caps.
    for (float y : {h, -h}) {
      const Vec3 n(0, y > 0 ? 1.0f : -1.0f, 0);
      const auto c = static_cast<uint32_t>(m.vertices.size());
      m.vertices.push_back({Vec3(0, y, 0), n, Vec4(1, 1, 1, 0)});
      m.vertices.push_back({d0 * r + Vec3(0, y, 0), n, Vec4(1, 1, 1, 0)});
      m.vertices.push_back({d1 * r + Vec3(0, y, 0), n, Vec4(1, 1, 1, 0)});
      if (y > 0) {
        for (uint32_t i : {c, c + 1, c + 2}) m.indices.push_back(i);
      } else {
        for (uint32_t i : {c, c + 2, c + 1}) m.indices.push_back(i);
      }
    }
  }
  return m;
}

MeshData MeshBuilder::Plane(float width, float depth) {
  MeshData m;
  const float x = width * 0.5f;
  const float z = depth * 0.5f;
  Quad(m, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, {-x, 0, -z}, {0, 1, 0});
  return m;
}

MeshData MeshBuilder::Disc(float diameter, int segments) {
  MeshData m;
  const float r = diameter * 0.5f;
  m.vertices.push_back({Vec3(0.0f), {0, 1, 0}, Vec4(1, 1, 1, 0)});
  for (int s = 0; s <= segments; ++s) {
    const float t = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * kPi;
    m.vertices.push_back({Vec3(std::sin(t) * r, 0, std::cos(t) * r), {0, 1, 0}, Vec4(1, 1, 1, 0)});
  }
  for (int s = 0; s < segments; ++s) {
    const auto a = static_cast<uint32_t>(s + 1);
    for (uint32_t i : {0u, a, a + 1}) m.indices.push_back(i);
  }
  return m;
}

}  // namespace platform
