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
constexpr int kHoleCorners = 16;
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

// Whether a disc at `q` of radius `r` reaches into the wedge from `c` between the unit
// directions `d0` and `d1` (less than half a turn apart, counter-clockwise).
bool ReachesWedge(const Vec2& c, const Vec2& d0, const Vec2& d1, const Vec2& q, float r) {
  const Vec2 v = q - c;
  const auto cross = [](const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; };
  if (cross(d0, v) >= 0.0f && cross(v, d1) >= 0.0f) return true;
  const auto rayDistance = [&](const Vec2& d) {
    return glm::dot(v, d) > 0.0f ? std::abs(cross(d, v)) : glm::length(v);
  };
  return std::min(rayDistance(d0), rayDistance(d1)) < r;
}

// The hole's corner radius along each of `angles`: every wedge between two neighbouring angles
// is cut where the nearest texel the filter reads from inside it begins. A wedge's triangle
// lies on the centre's side of its far edge, the shown texel's reach on the other. Between a
// joystick base's spokes the hole reaches out to the rim, where one disc would stop at the tips.
std::vector<float> HoleRadii(const std::vector<Vec2>& shown, const Vec2& c, const std::vector<float>& angles) {
  // A texel's filtered reach is a square one texel each way: its far corner is this close.
  const float reach = std::sqrt(2.0f);
  const size_t n = angles.size();
  std::vector<float> wedge(n, std::numeric_limits<float>::max());
  for (size_t i = 0; i < n; ++i) {
    const float a0 = angles[i], a1 = angles[(i + 1) % n] + (i + 1 == n ? kTwoPi : 0.0f);
    const Vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
    const float mid = (a0 + a1) * 0.5f;
    const Vec2 b(std::cos(mid), std::sin(mid));
    const float apothem = std::cos((a1 - a0) * 0.5f);
    for (const Vec2& q : shown) {
      if (!ReachesWedge(c, d0, d1, q, reach)) continue;
      wedge[i] = std::min(wedge[i], (glm::dot(q - c, b) - reach) / apothem);
    }
  }
  std::vector<float> radii(n);
  for (size_t i = 0; i < n; ++i) radii[i] = std::max(0.0f, std::min(wedge[i], wedge[(i + n - 1) % n]));
  return radii;
}

// The ring between the outline and a star-shaped hole around the centre, cut along rays from
// the centre at every corner of either, so each piece is bounded by one straight stretch of both.
// Returns the hole's area (0 when it is too small to be worth its triangles).
float Ring(const Polygon& poly, const Vec2& c, const std::vector<Vec2>& shown, float leastRadius,
           std::vector<Vec2>& out) {
  std::vector<float> angles;
  for (int i = 0; i < kHoleCorners; ++i) angles.push_back(kTwoPi * static_cast<float>(i) / kHoleCorners);
  for (const Vec2& p : poly) {
    const float a = std::atan2(p.y - c.y, p.x - c.x);
    angles.push_back(a < 0.0f ? a + kTwoPi : a);
  }
  std::sort(angles.begin(), angles.end());
  angles.erase(std::unique(angles.begin(), angles.end(), [](float a, float b) { return b - a < 1e-4f; }), angles.end());
  if (angles.size() > 1 && kTwoPi - angles.back() + angles.front() < 1e-4f) angles.pop_back();
  std::vector<float> radii = HoleRadii(shown, c, angles);
  std::vector<Vec2> outer;
  for (size_t i = 0; i < angles.size(); ++i) {
    outer.push_back(RayExit(poly, c, angles[i]));
    radii[i] = std::min(radii[i], glm::length(outer.back() - c));
  }
  if (*std::min_element(radii.begin(), radii.end()) < leastRadius) return 0.0f;
  float area = 0.0f;
  for (size_t i = 0; i < angles.size(); ++i) {
    const size_t j = (i + 1) % angles.size();
    const Vec2 i0 = c + Vec2(std::cos(angles[i]), std::sin(angles[i])) * radii[i];
    const Vec2 i1 = c + Vec2(std::cos(angles[j]), std::sin(angles[j])) * radii[j];
    const float cross = (i0.x - c.x) * (i1.y - c.y) - (i0.y - c.y) * (i1.x - c.x);
    area += cross * 0.5f;
    out.insert(out.end(), {i0, outer[i], outer[j], i0, outer[j], i1});
  }
  return area;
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
  std::vector<Vec2> shown;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (alpha[static_cast<size_t>(y) * stride + static_cast<size_t>(x)] == 0) continue;
      const Vec2 q(static_cast<float>(x), static_cast<float>(y));
      shown.push_back(q);
      for (size_t k = 0; k < dirs.size(); ++k) reach[k] = std::max(reach[k], glm::dot(dirs[k], q));
    }
  }
  SpriteFootprint f;
  if (shown.empty()) {
    f.whole = false;
    return f;
  }
  Polygon poly{{0.0f, 0.0f}, {last, 0.0f}, {last, last}, {0.0f, last}};
  for (size_t k = 0; k < dirs.size(); ++k) {
    poly = Clip(poly, dirs[k], reach[k] + std::abs(dirs[k].x) + std::abs(dirs[k].y));
  }
  std::vector<Vec2> ring;
  const float hole = Ring(poly, centre, shown, kLeastHole * last, ring);
  if (Area(poly) - hole > (1.0f - kLeastSaving) * last * last) return f;
  f.whole = false;
  if (hole > 0.0f) {
    f.triangles = std::move(ring);
  } else {
    Fan(poly, f.triangles);
  }
  for (Vec2& p : poly) p /= last;
  for (Vec2& p : f.triangles) p /= last;
  f.outline = std::move(poly);
  f.hole = hole / (last * last);
  return f;
}

}  // namespace platform
