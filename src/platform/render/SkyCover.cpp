#include "platform/render/SkyCover.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// A cell counts as covered only when it lies this far (pixels) inside a face, so that where
// the rasterizer puts the face's edge never matters.
constexpr float kMargin = 1.5f;

float Cross(const Vec2& a, const Vec2& b, const Vec2& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool Inside(const Vec2 (&quad)[4], const Vec2& p, float winding) {
  for (int k = 0; k < 4; ++k) {
    if (Cross(quad[k], quad[(k + 1) % 4], p) * winding < 0.0f) return false;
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
  for (const StreetFace& face : faces) {
    const Vec3 first(model * Vec4(face.corners[0], 1.0f));
    // Faces turned away are culled, and hide nothing.
    if (glm::dot(normalMatrix * face.normal, camera_ - first) <= 0.0f) continue;
    Vec2 quad[4];
    bool whole = true;
    for (int k = 0; k < 4 && whole; ++k) {
      const Vec4 clip = viewProjection_ * model * Vec4(face.corners[static_cast<size_t>(k)], 1.0f);
      // A face cut by the near or the far plane is drawn only in part: it is left out.
      whole = clip.w > 1e-4f && clip.z > -clip.w && clip.z < clip.w;
      quad[k] = (Vec2(clip) / clip.w * 0.5f + 0.5f) * size_;
    }
    if (whole) CoverQuad(quad);
  }
}

void SkyCover::CoverQuad(const Vec2 (&quad)[4]) {
  const float area = Cross(quad[0], quad[1], quad[2]) + Cross(quad[0], quad[2], quad[3]);
  if (std::abs(area) < 1.0f) return;
  const float winding = area > 0.0f ? 1.0f : -1.0f;
  Vec2 lo(1e30f), hi(-1e30f);
  for (const Vec2& p : quad) {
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
      if (Inside(quad, a, winding) && Inside(quad, z, winding) && Inside(quad, {a.x, z.y}, winding) &&
          Inside(quad, {z.x, a.y}, winding)) {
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
