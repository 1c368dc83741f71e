#include "platform/render/SkyCover.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/render/ScreenPolygon.h"

namespace platform {
namespace {

using screen_polygon::ClipToNearPlane;
using screen_polygon::Cross;

// A face counts as covering a pixel only this far (pixels) inside its edge, so that where the
// rasterizer puts the edge never matters. An edge two faces share (the same two corners) is
// not pulled in: the rasterizer gives each pixel centre along it to one of the two.
constexpr float kMargin = 1.5f;
// Faces thinner than this on the screen (pixels) are left out: the rasterizer may see such a
// sliver turned the other way and cull it.
constexpr float kThinnest = 0.5f;
// Where two faces meet along a shared edge, their bounds on a row differ by rounding only.
constexpr float kSeam = 1e-3f;
// A row's bound from an edge this close to level is taken as level.
constexpr float kLevel = 1e-6f;

struct Candidate {
  std::array<Vec3, 4> corners;  // as the faces give them, so that shared edges compare equal
  std::vector<Vec2> polygon;    // on the screen, in pixels
  bool whole = false;           // not cut by the near plane: its edges are the face's own
};

using EdgeKey = std::pair<std::array<float, 3>, std::array<float, 3>>;

EdgeKey KeyOf(const Vec3& a, const Vec3& b) {
  std::array<float, 3> p{a.x, a.y, a.z}, q{b.x, b.y, b.z};
  if (q < p) std::swap(p, q);
  return {p, q};
}

// Which edges of the whole candidates another candidate shares: bit k of entry i is edge k of
// candidate i.
std::vector<unsigned> SharedEdges(const std::vector<Candidate>& candidates) {
  std::vector<std::pair<EdgeKey, size_t>> edges;
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (!candidates[i].whole) continue;
    const auto& c = candidates[i].corners;
    for (size_t k = 0; k < 4; ++k) edges.emplace_back(KeyOf(c[k], c[(k + 1) % 4]), i * 4 + k);
  }
  std::sort(edges.begin(), edges.end());
  std::vector<unsigned> shared(candidates.size(), 0u);
  for (size_t j = 0; j + 1 < edges.size(); ++j) {
    if (edges[j].first != edges[j + 1].first) continue;
    for (const size_t e : {edges[j].second, edges[j + 1].second}) shared[e / 4] |= 1u << (e % 4);
  }
  return shared;
}

SkyCover::Polygon Outline(const std::vector<Vec2>& points, float winding, unsigned shared) {
  SkyCover::Polygon out;
  out.lo = Vec2(1e30f);
  out.hi = Vec2(-1e30f);
  for (size_t k = 0; k < points.size(); ++k) {
    const Vec2 &a = points[k], &b = points[(k + 1) % points.size()];
    out.lo = glm::min(out.lo, a);
    out.hi = glm::max(out.hi, a);
    // Inside lies where nx x + ny y >= c, the normal of unit length.
    Vec2 n = Vec2(a.y - b.y, b.x - a.x) * winding;
    const float length = glm::length(n);
    if (length <= 0.0f) continue;
    n /= length;
    const float c = glm::dot(n, a) + (((shared >> k) & 1u) ? 0.0f : kMargin);
    if (std::abs(n.x) <= kLevel) {
      out.level.push_back({0.0f, 0.0f, n.y, c});
    } else {
      (n.x > 0.0f ? out.lower : out.upper).push_back({c / n.x, n.y / n.x, 0.0f, 0.0f});
    }
  }
  return out;
}

// The pixels on the row at y that the polygon certainly covers: [lo, hi], empty when lo > hi.
std::pair<float, float> RowSpan(const SkyCover::Polygon& p, float y) {
  float lo = -1e30f, hi = 1e30f;
  for (const SkyCover::Edge& e : p.level) {
    if (e.b * y < e.c) return {1.0f, 0.0f};
  }
  for (const SkyCover::Edge& e : p.lower) lo = std::max(lo, e.x0 - e.slope * y);
  for (const SkyCover::Edge& e : p.upper) hi = std::min(hi, e.x0 - e.slope * y);
  return {lo, hi};
}

}  // namespace

SkyCover::SkyCover(const Mat4& viewProjection, const Vec3& cameraPosition, int width, int height)
    : viewProjection_(viewProjection),
      camera_(cameraPosition),
      size_(static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))),
      covered_(static_cast<size_t>(kBands * kColumns), false) {}

void SkyCover::Cover(const std::vector<StreetFace>& faces, const Mat4& model) {
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  const Mat4 toClip = viewProjection_ * model;
  std::vector<Candidate> candidates;
  for (const StreetFace& face : faces) {
    const Vec3 first(model * Vec4(face.corners[0], 1.0f));
    // Faces turned away are culled, and hide nothing.
    if (glm::dot(normalMatrix * face.normal, camera_ - first) <= 0.0f) continue;
    std::array<Vec4, 4> clip;
    bool beyondFar = false, whole = true;
    for (size_t k = 0; k < clip.size(); ++k) {
      clip[k] = toClip * Vec4(face.corners[k], 1.0f);
      beyondFar = beyondFar || clip[k].z >= clip[k].w;
      whole = whole && clip[k].z + clip[k].w >= 0.0f;
    }
    // A face reaching past the far plane (none in a street) is left out.
    if (beyondFar) continue;
    Candidate c{face.corners, {}, whole};
    for (const Vec4& v : ClipToNearPlane(clip)) c.polygon.push_back((Vec2(v) / v.w * 0.5f + 0.5f) * size_);
    if (c.polygon.size() < 3) continue;
    // Wholly off the screen, it covers nothing of it.
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec2& p : c.polygon) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    if (hi.x < 0.0f || hi.y < 0.0f || lo.x > size_.x || lo.y > size_.y) continue;
    candidates.push_back(std::move(c));
  }
  const std::vector<unsigned> shared = SharedEdges(candidates);
  for (size_t i = 0; i < candidates.size(); ++i) {
    const std::vector<Vec2>& polygon = candidates[i].polygon;
    float area = 0.0f, perimeter = 0.0f;
    for (size_t k = 0; k < polygon.size(); ++k) {
      perimeter += glm::length(polygon[(k + 1) % polygon.size()] - polygon[k]);
      if (k >= 1 && k + 1 < polygon.size()) area += Cross(polygon[0], polygon[k], polygon[k + 1]);
    }
    // Twice the area over the perimeter: about the face's width where it is thinnest.
    if (std::abs(area) < 1.0f || std::abs(area) < kThinnest * perimeter) continue;
    polygons_.push_back(Outline(polygon, area > 0.0f ? 1.0f : -1.0f, candidates[i].whole ? shared[i] : 0u));
  }
  resolved_ = false;
}

bool SkyCover::Covered(int column, int band) const {
  Resolve();
  return covered_[static_cast<size_t>(band * kColumns + column)];
}

namespace {

// The pixel centres a cell's triangles may reach: its edges' too, as neighbouring cells share them.
struct CentreRect {
  float x0, x1, y0, y1;
};

bool Holds(const SkyCover::Polygon& p, const CentreRect& r) {
  if (r.y0 < p.lo.y || r.y1 > p.hi.y) return false;
  for (const SkyCover::Edge& e : p.level) {
    if (e.b * r.y0 < e.c || e.b * r.y1 < e.c) return false;
  }
  for (const SkyCover::Edge& e : p.lower) {
    if (e.x0 - e.slope * r.y0 > r.x0 || e.x0 - e.slope * r.y1 > r.x0) return false;
  }
  for (const SkyCover::Edge& e : p.upper) {
    if (e.x0 - e.slope * r.y0 < r.x1 || e.x0 - e.slope * r.y1 < r.x1) return false;
  }
  return true;
}

// The pixels the polygon certainly covers on every row from y0 to y1 (both within its rows):
// as it is convex, the bounds on the rows between lie within those on the first and last.
std::pair<float, float> StripSpan(const SkyCover::Polygon& p, float y0, float y1) {
  const auto [lo0, hi0] = RowSpan(p, y0);
  const auto [lo1, hi1] = RowSpan(p, y1);
  return {std::max(lo0, lo1), std::min(hi0, hi1)};
}

// Whether the polygons' spans, joined, hold every pixel centre of the cell on the rows from y0
// to y1. A strip that no span crosses whole is split, down to single rows, so that a seam
// along a row only costs the rows about it.
bool HeldTogether(const std::vector<const SkyCover::Polygon*>& polygons, const CentreRect& r, float y0, float y1,
                  std::vector<std::pair<float, float>>& spans) {
  spans.clear();
  for (const SkyCover::Polygon* p : polygons) {
    if (y0 < p->lo.y || y1 > p->hi.y) continue;
    const auto span = StripSpan(*p, y0, y1);
    if (span.first <= r.x1 && span.second >= r.x0 && span.first <= span.second) spans.push_back(span);
  }
  std::sort(spans.begin(), spans.end());
  float reach = r.x0;
  for (const auto& [from, to] : spans) {
    if (from > reach + kSeam) break;
    reach = std::max(reach, to);
  }
  if (reach >= r.x1) return true;
  if (y0 == y1) return false;
  const float middle = y0 + std::floor((y1 - y0) * 0.5f);
  return HeldTogether(polygons, r, y0, middle, spans) && HeldTogether(polygons, r, middle + 1.0f, y1, spans);
}

}  // namespace

void SkyCover::Resolve() const {
  if (resolved_) return;
  resolved_ = true;
  const Vec2 cell = size_ / Vec2(kColumns, kBands);
  const auto firstCentre = [](float from) { return std::max(std::ceil(from - 0.5f), 0.0f) + 0.5f; };
  const auto lastCentre = [](float to, float size) { return std::min(std::floor(to - 0.5f), size - 1.0f) + 0.5f; };
  std::vector<CentreRect> rects;
  for (int b = 0; b < kBands; ++b) {
    for (int c = 0; c < kColumns; ++c) {
      const Vec2 lo = Vec2(c, b) * cell, hi = Vec2(c + 1, b + 1) * cell;
      rects.push_back({firstCentre(lo.x), lastCentre(hi.x, size_.x), firstCentre(lo.y), lastCentre(hi.y, size_.y)});
    }
  }
  // A cell one face holds whole is settled at once; the others gather the faces reaching in.
  std::vector<std::vector<const Polygon*>> reaching(rects.size());
  for (const Polygon& p : polygons_) {
    const int c0 = std::max(0, static_cast<int>(std::floor(p.lo.x / cell.x)));
    const int c1 = std::min(kColumns - 1, static_cast<int>(std::floor(p.hi.x / cell.x)));
    const int b0 = std::max(0, static_cast<int>(std::floor(p.lo.y / cell.y)));
    const int b1 = std::min(kBands - 1, static_cast<int>(std::floor(p.hi.y / cell.y)));
    for (int b = b0; b <= b1; ++b) {
      for (int c = c0; c <= c1; ++c) {
        const auto i = static_cast<size_t>(b * kColumns + c);
        if (covered_[i]) continue;
        covered_[i] = Holds(p, rects[i]);
        reaching[i].push_back(&p);
      }
    }
  }
  std::vector<std::pair<float, float>> spans;
  for (size_t i = 0; i < rects.size(); ++i) {
    if (!covered_[i] && reaching[i].size() >= 2)
      covered_[i] = HeldTogether(reaching[i], rects[i], rects[i].y0, rects[i].y1, spans);
  }
}

std::vector<Vec2> SkyCover::OpenTriangles() const {
  std::vector<Vec2> out;
  const auto x = [](int c) { return static_cast<float>(c) / kColumns * 2.0f - 1.0f; };
  const auto y = [](int b) { return static_cast<float>(b) / kBands * 2.0f - 1.0f; };
  for (int b = 0; b < kBands; ++b) {
    for (int c = 0; c < kColumns;) {
      if (Covered(c, b)) {
        ++c;
        continue;
      }
      int end = c;
      while (end < kColumns && !Covered(end, b)) ++end;
      const Vec2 p0(x(c), y(b)), p1(x(end), y(b)), p2(x(end), y(b + 1)), p3(x(c), y(b + 1));
      out.insert(out.end(), {p0, p1, p2, p0, p2, p3});
      c = end;
    }
  }
  return out;
}

}  // namespace platform
