#pragma once
// Signed distances for the pictures drawn by code: negative inside a shape, positive outside,
// in the cell's own space (it spans -1..1 on both axes, y up). Shapes combine by Union (either),
// Meet (both) and Cut (the first without the second).
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Math.h"

namespace platform::sdf {

inline float Circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
inline float Ellipse(Vec2 p, Vec2 c, Vec2 r) {
  // Close enough to a true distance for shapes this round.
  const Vec2 q = (p - c) / r;
  return (glm::length(q) - 1.0f) * std::min(r.x, r.y);
}
inline float Box(Vec2 p, Vec2 c, Vec2 half) {
  const Vec2 d = glm::abs(p - c) - half;
  return glm::length(glm::max(d, Vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}
inline float RoundBox(Vec2 p, Vec2 c, Vec2 half, float r) { return Box(p, c, half - Vec2(r)) - r; }
inline float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}
inline float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
inline float Union(float a, float b) { return std::min(a, b); }
inline float Cut(float a, float b) { return std::max(a, -b); }
inline float Meet(float a, float b) { return std::max(a, b); }

}  // namespace platform::sdf
