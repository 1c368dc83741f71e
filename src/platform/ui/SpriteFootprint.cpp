#include "platform/ui/SpriteFootprint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace platform {
namespace {

constexpr float kTwoPi = 6.28318530718f;
// Sides of the outline: more hug a disc closer, but every extra triangle edge across the
// sprite is shaded twice along its length by the rasterizer's blocks.
constexpr int kSides = 8;
// Corners of the hole's polygon at the least (it gets one more at each outline corner).
constexpr int kHoleCorners = 8;
// A hole smaller than this share of the rectangle is not worth its triangles.
constexpr float kLeastHole = 0.15f;
// An outline that spares less than this share of the rectangle is drawn as the quad.
constexpr float kLeastSaving = 0.08f;

using Polygon = std::vector<Vec2>;

// The part of `poly` where dot(d, p) <= h.
Polygon Clip(const Polygon& poly, const Vec2& d, float h) {
  Polygon out;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    const float da = glm::dot(d, a) - h, db = glm::dot(d, b) - h;
    if (da <= 0.0f) out.push_back(a);
    if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) out.push_back(a + (b - a) * (da / (da - db)));
  }
  return out;
}

float Area(const Polygon& poly) {
  float twice = 0.0f;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice * 0.5f;
}

// The least distance from `c` to the polygon's edges (negative when `c` lies outside).
float Inradius(const Polygon& poly, const Vec2& c) {
  float least = std::numeric_limits<float>::max();
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    const Vec2 edge = b - a;
    const float len = glm::length(edge);
    if (len <= 0.0f) continue;
    // Counter-clockwise: the inside is on the edge's left.
    least = std::min(least, (edge.x * (c.y - a.y) - edge.y * (c.x - a.x)) / len);
  }
  return least;
}

// Where the ray from `c` at `angle` leaves the convex polygon around it.
Vec2 RayExit(const Polygon& poly, const Vec2& c, float angle) {
  const Vec2 d(std::cos(angle), std::sin(angle));
  float nearest = std::numeric_limits<float>::max();
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vec2 a = poly[i], e = poly[(i + 1) % poly.size()] - a;
    const float den = d.x * e.y - d.y * e.x;
    if (std::abs(den) < 1e-9f) continue;
    const Vec2 ac = a - c;
    const float s = (ac.x * e.y - ac.y * e.x) / den;
    const float u = (ac.x * d.y - ac.y * d.x) / den;
    if (s > 0.0f && u >= -1e-5f && u <= 1.0f + 1e-5f) nearest = std::min(nearest, s);
  }
  return c + d * nearest;
}

void Fan(const Polygon& poly, std::vector<Vec2>& out) {
  for (size_t i = 1; i + 1 < poly.size(); ++i) out.insert(out.end(), {poly[0], poly[i], poly[i + 1]});
}

// The ring between the outline and a polygon inscribed in the hole, cut along rays from the
// centre at every corner of either, so each piece is bounded by one straight stretch of both.
void Ring(const Polygon& poly, const Vec2& c, float hole, std::vector<Vec2>& out) {
  std::vector<float> angles;
  for (int i = 0; i < kHoleCorners; ++i) angles.push_back(kTwoPi * static_cast<float>(i) / kHoleCorners);
  for (const Vec2& p : poly) {
    const float a = std::atan2(p.y - c.y, p.x - c.x);
    angles.push_back(a < 0.0f ? a + kTwoPi : a);
  }
  std::sort(angles.begin(), angles.end());
  angles.erase(std::unique(angles.begin(), angles.end(), [](float a, float b) { return b - a < 1e-4f; }), angles.end());
  for (size_t i = 0; i < angles.size(); ++i) {
    const float a0 = angles[i], a1 = angles[(i + 1) % angles.size()];
    const Vec2 o0 = RayExit(poly, c, a0), o1 = RayExit(poly, c, a1);
    const Vec2 i0 = c + Vec2(std::cos(a0), std::sin(a0)) * hole;
    const Vec2 i1 = c + Vec2(std::cos(a1), std::sin(a1)) * hole;
    out.insert(out.end(), {i0, o0, o1, i0, o1, i1});
  }
}

}  // namespace

SpriteFootprint SpriteFootprint::Of(const uint8_t* alpha, int size, size_t stride) {
  // Texel centres at 0..last; a direction's support is the farthest reach of any texel that
  // is not clear, plus the filter's reach of one texel along each axis.
  const float last = static_cast<float>(size - 1);
  const Vec2 centre(last * 0.5f);
  std::array<Vec2, kSides> dirs{};
  std::array<float, kSides> reach{};
  for (int k = 0; k < kSides; ++k) {
    const float a = kTwoPi * static_cast<float>(k) / kSides;
    dirs[static_cast<size_t>(k)] = Vec2(std::cos(a), std::sin(a));
  }
  reach.fill(std::numeric_limits<float>::lowest());
  float nearest = std::numeric_limits<float>::max();
  bool shown = false;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (alpha[static_cast<size_t>(y) * stride + static_cast<size_t>(x)] == 0) continue;
      shown = true;
      const Vec2 q(static_cast<float>(x), static_cast<float>(y));
      for (size_t k = 0; k < dirs.size(); ++k) reach[k] = std::max(reach[k], glm::dot(dirs[k], q));
      nearest = std::min(nearest, glm::length(q - centre));
    }
  }
  SpriteFootprint f;
  if (!shown) {
    f.whole = false;
    return f;
  }
  Polygon poly{{0.0f, 0.0f}, {last, 0.0f}, {last, last}, {0.0f, last}};
  for (size_t k = 0; k < dirs.size(); ++k) {
    poly = Clip(poly, dirs[k], reach[k] + std::abs(dirs[k].x) + std::abs(dirs[k].y));
  }
  // A texel's filtered reach is a square one texel each way: its far corner is that close.
  float hole = nearest - std::sqrt(2.0f);
  if (hole < kLeastHole * last || Inradius(poly, centre) < hole) hole = 0.0f;
  const float area = Area(poly) - (hole > 0.0f ? kTwoPi * 0.5f * hole * hole : 0.0f);
  if (area > (1.0f - kLeastSaving) * last * last) return f;
  f.whole = false;
  if (hole > 0.0f) {
    Ring(poly, centre, hole, f.triangles);
  } else {
    Fan(poly, f.triangles);
  }
  for (Vec2& p : poly) p /= last;
  for (Vec2& p : f.triangles) p /= last;
  f.outline = std::move(poly);
  f.hole = hole / last;
  return f;
}

}  // namespace platform
