#include "platform/render/StreetOcclusion.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/ScreenPolygon.h"

namespace platform {
namespace {

using screen_polygon::ClipToNearPlane;
using screen_polygon::Cross;

// A pixel counts as hidden only this far (pixels) inside a face, so that where the rasterizer
// puts the face's edge never matters.
constexpr float kMargin = 1.5f;
// The box's screen bounds are checked in cells of about this size (pixels): each cell's part
// of them must lie inside one face, so a seam between two faces leaves its cells open.
constexpr float kCell = 24.0f;

}  // namespace

StreetOcclusion::StreetOcclusion(const Mat4& viewProjection, const Vec3& cameraPosition, int width, int height)
    : viewProjection_(viewProjection),
      camera_(cameraPosition),
      size_(static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))) {}

void StreetOcclusion::AddFaces(const std::vector<StreetFace>& faces, const Mat4& model) {
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  for (const StreetFace& street : faces) {
    Face face;
    face.normal = glm::normalize(normalMatrix * street.normal);
    face.offset = glm::dot(face.normal, Vec3(model * Vec4(street.corners[0], 1.0f)));
    // Faces turned away are culled, and hide nothing.
    if (glm::dot(face.normal, camera_) - face.offset <= 0.0f) continue;
    std::array<Vec4, 4> clip;
    bool beyondFar = false;
    for (size_t k = 0; k < clip.size(); ++k) {
      clip[k] = viewProjection_ * (model * Vec4(street.corners[k], 1.0f));
      beyondFar = beyondFar || clip[k].z >= clip[k].w;
    }
    if (beyondFar) continue;
    for (const Vec4& c : ClipToNearPlane(clip)) face.polygon.push_back((Vec2(c) / c.w * 0.5f + 0.5f) * size_);
    if (face.polygon.size() < 3) continue;
    float area = 0.0f;
    for (size_t k = 1; k + 1 < face.polygon.size(); ++k) {
      area += Cross(face.polygon[0], face.polygon[k], face.polygon[k + 1]);
    }
    if (std::abs(area) < 1.0f) continue;
    face.winding = area > 0.0f ? 1.0f : -1.0f;
    face.lo = Vec2(1e30f);
    face.hi = Vec2(-1e30f);
    for (const Vec2& p : face.polygon) {
      face.lo = glm::min(face.lo, p);
      face.hi = glm::max(face.hi, p);
    }
    faces_.push_back(std::move(face));
  }
}

bool StreetOcclusion::Covers(const Face& face, const Vec2& lo, const Vec2& hi) const {
  if (lo.x < face.lo.x || lo.y < face.lo.y || hi.x > face.hi.x || hi.y > face.hi.y) return false;
  const Vec2 corners[] = {lo, hi, {lo.x, hi.y}, {hi.x, lo.y}};
  for (size_t k = 0; k < face.polygon.size(); ++k) {
    const Vec2 &a = face.polygon[k], &b = face.polygon[(k + 1) % face.polygon.size()];
    for (const Vec2& p : corners) {
      if (Cross(a, b, p) * face.winding < 0.0f) return false;
    }
  }
  return true;
}

namespace {
Vec3 Corner(const Vec3& lo, const Vec3& hi, int k) {
  return {(k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z};
}
}  // namespace

bool StreetOcclusion::Hides(Vec3 lo, Vec3 hi, float outlinePerDepth) const {
  const ScreenRect open = OpenPart(lo, hi, outlinePerDepth);
  return open.lo.x >= open.hi.x || open.lo.y >= open.hi.y;
}

StreetOcclusion::ScreenRect StreetOcclusion::OpenPart(Vec3 lo, Vec3 hi, float outlinePerDepth) const {
  // The outline pass pushes the box's faces out by their depth times the width; the push
  // itself moves them at most that much deeper.
  float deepest = 0.0f;
  for (int k = 0; k < 8; ++k) deepest = std::max(deepest, (viewProjection_ * Vec4(Corner(lo, hi, k), 1.0f)).w);
  const float push = outlinePerDepth * deepest / std::max(1.0f - outlinePerDepth, 0.5f) + 1e-3f;
  lo -= Vec3(push);
  hi += Vec3(push);
  // The box's corners on the screen; one at or behind the camera's plane spans it unbounded.
  const ScreenRect whole{Vec2(0.0f), size_};
  Vec2 screenLo(1e30f), screenHi(-1e30f);
  for (int k = 0; k < 8; ++k) {
    const Vec4 clip = viewProjection_ * Vec4(Corner(lo, hi, k), 1.0f);
    if (clip.w <= 1e-4f) return whole;
    const Vec2 p = (Vec2(clip) / clip.w * 0.5f + 0.5f) * size_;
    screenLo = glm::min(screenLo, p);
    screenHi = glm::max(screenHi, p);
  }
  screenLo = glm::max(screenLo - Vec2(kMargin), Vec2(0.0f));
  screenHi = glm::min(screenHi + Vec2(kMargin), size_);
  const ScreenRect footprint{screenLo, screenHi};
  if (screenLo.x >= screenHi.x || screenLo.y >= screenHi.y) return footprint;
  // Only faces whose plane has the whole box on its far side can hide it.
  std::vector<const Face*> nearer;
  for (const Face& face : faces_) {
    if (face.hi.x < screenLo.x || face.lo.x > screenHi.x || face.hi.y < screenLo.y || face.lo.y > screenHi.y) continue;
    // The box's corner farthest along the face's normal is the one nearest the camera's side.
    const Vec3 leading = glm::mix(lo, hi, Vec3(glm::greaterThan(face.normal, Vec3(0.0f))));
    if (glm::dot(face.normal, leading) - face.offset < 0.0f) nearer.push_back(&face);
  }
  if (nearer.empty()) return footprint;
  // The bounds of the cells no nearer face covers: only there can the box show.
  ScreenRect open{Vec2(1e30f), Vec2(-1e30f), false};
  for (float y = screenLo.y; y < screenHi.y; y += kCell) {
    for (float x = screenLo.x; x < screenHi.x; x += kCell) {
      const Vec2 cellLo(x, y), cellHi(std::min(x + kCell, screenHi.x), std::min(y + kCell, screenHi.y));
      const bool covered = std::any_of(nearer.begin(), nearer.end(), [&](const Face* f) {
        return Covers(*f, cellLo - Vec2(kMargin), cellHi + Vec2(kMargin));
      });
      open.cut = open.cut || covered;
      if (covered) continue;
      open.lo = glm::min(open.lo, cellLo);
      open.hi = glm::max(open.hi, cellHi);
    }
  }
  return open;
}

}  // namespace platform
