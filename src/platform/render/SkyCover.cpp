#include "platform/render/SkyCover.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/ScreenPolygon.h"

namespace platform {
namespace {

using screen_polygon::ClipToNearPlane;
using screen_polygon::Cross;

// A cell counts as covered only when it lies this far (pixels) inside a face, so that where
// the rasterizer puts the face's edge never matters.
constexpr float kMargin = 1.5f;

bool Inside(const std::vector<Vec2>& polygon, const Vec2& p, float winding) {
  for (size_t k = 0; k < polygon.size(); ++k) {
    if (Cross(polygon[k], polygon[(k + 1) % polygon.size()], p) * winding < 0.0f) return false;
  }
  return true;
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
  for (const StreetFace& face : faces) {
    const Vec3 first(model * Vec4(face.corners[0], 1.0f));
    // Faces turned away are culled, and hide nothing.
    if (glm::dot(normalMatrix * face.normal, camera_ - first) <= 0.0f) continue;
    std::array<Vec4, 4> clip;
    bool beyondFar = false;
    for (size_t k = 0; k < clip.size(); ++k) {
      clip[k] = toClip * Vec4(face.corners[k], 1.0f);
      beyondFar = beyondFar || clip[k].z >= clip[k].w;
    }
    // A face reaching past the far plane (none in a street) is left out.
    if (beyondFar) continue;
    std::vector<Vec2> polygon;
    for (const Vec4& c : ClipToNearPlane(clip)) polygon.push_back((Vec2(c) / c.w * 0.5f + 0.5f) * size_);
    if (polygon.size() >= 3) CoverPolygon(polygon);
  }
}

void SkyCover::CoverPolygon(const std::vector<Vec2>& polygon) {
  float area = 0.0f;
  for (size_t k = 1; k + 1 < polygon.size(); ++k) area += Cross(polygon[0], polygon[k], polygon[k + 1]);
  if (std::abs(area) < 1.0f) return;
  const float winding = area > 0.0f ? 1.0f : -1.0f;
  Vec2 lo(1e30f), hi(-1e30f);
  for (const Vec2& p : polygon) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const Vec2 cell = size_ / Vec2(kColumns, kBands);
  const int c0 = std::max(0, static_cast<int>(std::floor(lo.x / cell.x)));
  const int c1 = std::min(kColumns - 1, static_cast<int>(std::floor(hi.x / cell.x)));
  const int b0 = std::max(0, static_cast<int>(std::floor(lo.y / cell.y)));
  const int b1 = std::min(kBands - 1, static_cast<int>(std::floor(hi.y / cell.y)));
  for (int b = b0; b <= b1; ++b) {
    for (int c = c0; c <= c1; ++c) {
      const Vec2 a = Vec2(c, b) * cell - Vec2(kMargin), z = Vec2(c + 1, b + 1) * cell + Vec2(kMargin);
      if (Inside(polygon, a, winding) && Inside(polygon, z, winding) && Inside(polygon, {a.x, z.y}, winding) &&
          Inside(polygon, {z.x, a.y}, winding)) {
        covered_[static_cast<size_t>(b * kColumns + c)] = true;
      }
    }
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
