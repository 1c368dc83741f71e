#include "platform/render/ScreenPolygon.h"

#include <algorithm>
#include <cmath>

namespace platform::screen_polygon {

float Cross(const Vec2& a, const Vec2& b, const Vec2& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

std::vector<Vec4> ClipToNearPlane(const std::array<Vec4, 4>& corners) {
  std::vector<Vec4> out;
  for (size_t k = 0; k < corners.size(); ++k) {
    const Vec4 &a = corners[k], &b = corners[(k + 1) % corners.size()];
    const float da = a.z + a.w, db = b.z + b.w;
    if (da >= 0.0f) out.push_back(a);
    if ((da >= 0.0f) != (db >= 0.0f)) out.push_back(a + (b - a) * (da / (da - db)));
  }
  return out;
}

namespace {

// Faces thinner than this on the screen (pixels) are left out: the rasterizer may see such a
// sliver turned the other way and cull it.
constexpr float kThinnest = 0.5f;
// A row's bound from an edge this close to level is taken as level.
constexpr float kLevel = 1e-6f;

struct Candidate {
  const StreetFace* face;
  std::vector<Vec2> polygon;  // on the screen, in pixels
  bool whole;                 // not cut by the near plane: its edges are the face's own
  float winding;
  Vec3 normal;
  float offset;
};

using EdgeKey = std::pair<std::array<float, 3>, std::array<float, 3>>;

EdgeKey KeyOf(const Vec3& a, const Vec3& b) {
  std::array<float, 3> p{a.x, a.y, a.z}, q{b.x, b.y, b.z};
  if (q < p) std::swap(p, q);
  return {p, q};
}

// For edge k of candidate i, at entry 4 i + k: the candidate sharing it, or -1. The corners
// compare as the faces give them, before `model` moves them: equal corners stay equal.
std::vector<int> Partners(const std::vector<Candidate>& candidates) {
  std::vector<std::pair<EdgeKey, int>> edges;
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (!candidates[i].whole) continue;
    const auto& c = candidates[i].face->corners;
    for (size_t k = 0; k < 4; ++k) edges.emplace_back(KeyOf(c[k], c[(k + 1) % 4]), static_cast<int>(i * 4 + k));
  }
  std::sort(edges.begin(), edges.end());
  std::vector<int> partner(candidates.size() * 4, -1);
  for (size_t j = 0; j + 1 < edges.size(); ++j) {
    if (edges[j].first != edges[j + 1].first) continue;
    const int a = edges[j].second, b = edges[j + 1].second;
    partner[static_cast<size_t>(a)] = b / 4;
    partner[static_cast<size_t>(b)] = a / 4;
  }
  return partner;
}

Outline OutlineOf(const Candidate& c, const int* partners, int first, float margin) {
  Outline out;
  out.lo = Vec2(1e30f);
  out.hi = Vec2(-1e30f);
  const std::vector<Vec2>& points = c.polygon;
  for (size_t k = 0; k < points.size(); ++k) {
    const Vec2 &a = points[k], &b = points[(k + 1) % points.size()];
    out.lo = glm::min(out.lo, a);
    out.hi = glm::max(out.hi, a);
    // Inside lies where dot(n, p) >= dot(n, a), n of unit length.
    Vec2 n = Vec2(a.y - b.y, b.x - a.x) * c.winding;
    const float length = glm::length(n);
    if (length <= 0.0f) continue;
    n /= length;
    Edge e;
    e.partner = c.whole && partners[k] >= 0 ? first + partners[k] : -1;
    const float offset = glm::dot(n, a);
    if (std::abs(n.x) <= kLevel) {
      e.b = n.y;
      e.c = offset;
      e.pull = margin;
      out.level.push_back(e);
    } else {
      e.x0 = offset / n.x;
      e.slope = n.y / n.x;
      e.pull = margin / std::abs(n.x);
      (n.x > 0.0f ? out.lower : out.upper).push_back(e);
    }
  }
  return out;
}

bool Exact(const Edge& e, Counting counting) {
  return e.partner >= 0 && (counting == nullptr || (*counting)[static_cast<size_t>(e.partner)] != 0);
}

}  // namespace

void Project(const std::vector<StreetFace>& faces, const Mat4& model, const Projection& view,
             std::vector<ScreenFace>& out) {
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  const Mat4 toClip = view.viewProjection * model;
  std::vector<Candidate> candidates;
  for (const StreetFace& face : faces) {
    const Vec3 normal = glm::normalize(normalMatrix * face.normal);
    const float offset = glm::dot(normal, Vec3(model * Vec4(face.corners[0], 1.0f)));
    // Faces turned away are culled, and hide nothing.
    if (glm::dot(normal, view.camera) - offset <= 0.0f) continue;
    std::array<Vec4, 4> clip;
    bool beyondFar = false, whole = true;
    for (size_t k = 0; k < clip.size(); ++k) {
      clip[k] = toClip * Vec4(face.corners[k], 1.0f);
      beyondFar = beyondFar || clip[k].z >= clip[k].w;
      whole = whole && clip[k].z + clip[k].w >= 0.0f;
    }
    // A face reaching past the far plane (none in a street) is left out.
    if (beyondFar) continue;
    Candidate c{&face, {}, whole, 1.0f, normal, offset};
    for (const Vec4& v : ClipToNearPlane(clip)) c.polygon.push_back((Vec2(v) / v.w * 0.5f + 0.5f) * view.size);
    if (c.polygon.size() < 3) continue;
    Vec2 lo(1e30f), hi(-1e30f);
    float area = 0.0f, perimeter = 0.0f;
    for (size_t k = 0; k < c.polygon.size(); ++k) {
      lo = glm::min(lo, c.polygon[k]);
      hi = glm::max(hi, c.polygon[k]);
      perimeter += glm::length(c.polygon[(k + 1) % c.polygon.size()] - c.polygon[k]);
      if (k >= 1 && k + 1 < c.polygon.size()) area += Cross(c.polygon[0], c.polygon[k], c.polygon[k + 1]);
    }
    if (hi.x < 0.0f || hi.y < 0.0f || lo.x > view.size.x || lo.y > view.size.y) continue;
    // Twice the area over the perimeter: about the face's width where it is thinnest.
    if (std::abs(area) < 1.0f || std::abs(area) < kThinnest * perimeter) continue;
    c.winding = area > 0.0f ? 1.0f : -1.0f;
    candidates.push_back(std::move(c));
  }
  const std::vector<int> partners = Partners(candidates);
  const int first = static_cast<int>(out.size());
  for (size_t i = 0; i < candidates.size(); ++i) {
    ScreenFace face;
    face.outline = OutlineOf(candidates[i], &partners[i * 4], first, view.margin);
    face.normal = candidates[i].normal;
    face.offset = candidates[i].offset;
    out.push_back(std::move(face));
  }
}

std::pair<float, float> RowSpan(const Outline& outline, float y, Counting counting) {
  for (const Edge& e : outline.level) {
    if (e.b * y < e.c + (Exact(e, counting) ? 0.0f : e.pull)) return {1.0f, 0.0f};
  }
  float lo = -1e30f, hi = 1e30f;
  for (const Edge& e : outline.lower) lo = std::max(lo, e.x0 - e.slope * y + (Exact(e, counting) ? 0.0f : e.pull));
  for (const Edge& e : outline.upper) hi = std::min(hi, e.x0 - e.slope * y - (Exact(e, counting) ? 0.0f : e.pull));
  return {lo, hi};
}

std::pair<float, float> StripSpan(const Outline& outline, float y0, float y1, Counting counting) {
  const auto [lo0, hi0] = RowSpan(outline, y0, counting);
  const auto [lo1, hi1] = RowSpan(outline, y1, counting);
  return {std::max(lo0, lo1), std::min(hi0, hi1)};
}

}  // namespace platform::screen_polygon
