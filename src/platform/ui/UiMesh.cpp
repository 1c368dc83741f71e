/*
 * Collects triangles as a flat vertex list, three entries each with no shared corners, and
 * measures that list. Quad adds its two halves through Triangle, so the order of calls is the
 * drawing order.
 */
#include "platform/ui/UiMesh.h"

#include <cmath>
#include <limits>

namespace platform {

void UiMesh::Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
}

void UiMesh::Quad(const Rect& s, const Rect& uv, const Color& color, UiTexture texture, const Color& outline) {
  const Vec4 c(color.r, color.g, color.b, color.a);
  const Vec4 o(outline.r, outline.g, outline.b, outline.a);
  const float m = static_cast<float>(texture);
  const UiVertex v00{s.min, uv.min, c, o, m};
  const UiVertex v10{{s.max.x, s.min.y}, {uv.max.x, uv.min.y}, c, o, m};
  const UiVertex v11{s.max, uv.max, c, o, m};
  const UiVertex v01{{s.min.x, s.max.y}, {uv.min.x, uv.max.y}, c, o, m};
  Triangle(v00, v10, v11);
  Triangle(v00, v11, v01);
}

float UiMesh::Area() const {
  float area = 0.0f;
  for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
    const Vec2 a = vertices[i].position, b = vertices[i + 1].position, c = vertices[i + 2].position;
    // Half the cross product, made absolute so winding does not matter: (0,0), (4,0), (0,2) gives
    // |4 * 2 - 0 * 0| / 2 = 4. Overlapping triangles are counted twice.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

Rect UiMesh::Bounds() const {
  if (vertices.empty()) return {};
  // Starts inside out, so the first vertex sets both corners.
  Rect r{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
  for (const UiVertex& v : vertices) {
    r.min = glm::min(r.min, v.position);
    r.max = glm::max(r.max, v.position);
  }
  return r;
}

}  // namespace platform
