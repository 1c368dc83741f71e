#include "platform/render/StreetOcclusion.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

// A pixel counts as hidden only this far (pixels) inside the faces, so that where the
// rasterizer puts an edge never matters.
constexpr float kMargin = 1.5f;
// The box's part of the screen is worked through in strips of this many rows.
constexpr float kStrip = 24.0f;
// An open part of a strip this narrow (pixels) may be a seam's sliver only.
constexpr float kSliver = 2.0f;
// Where two faces meet along a shared edge, their bounds on a row differ by rounding only.
constexpr float kSeam = 1e-3f;

Vec3 Corner(const Vec3& lo, const Vec3& hi, int k) {
  return {(k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z};
}

// The pixel centres [a, b] holds, as the first and the last.
float FirstCentreFrom(float a) { return std::ceil(a - 0.5f) + 0.5f; }
float LastCentreTo(float b) { return std::floor(b - 0.5f) + 0.5f; }

}  // namespace

StreetOcclusion::StreetOcclusion(const Mat4& viewProjection, const Vec3& cameraPosition, int width, int height)
    : view_{viewProjection, cameraPosition,
            Vec2(static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))), kMargin} {}

void StreetOcclusion::AddFaces(const std::vector<StreetFace>& faces, const Mat4& model) {
  screen_polygon::Project(faces, model, view_, faces_);
}

bool StreetOcclusion::Hides(Vec3 lo, Vec3 hi, float outlinePerDepth) const {
  const ScreenRect open = OpenPart(lo, hi, outlinePerDepth);
  return open.lo.x >= open.hi.x || open.lo.y >= open.hi.y;
}

StreetOcclusion::ScreenRect StreetOcclusion::OpenPart(Vec3 lo, Vec3 hi, float outlinePerDepth) const {
  const Mat4& viewProjection = view_.viewProjection;
  const Vec2 size = view_.size;
  // The outline pass pushes the box's faces out by their depth times the width; the push
  // itself moves them at most that much deeper.
  float deepest = 0.0f;
  for (int k = 0; k < 8; ++k) deepest = std::max(deepest, (viewProjection * Vec4(Corner(lo, hi, k), 1.0f)).w);
  const float push = outlinePerDepth * deepest / std::max(1.0f - outlinePerDepth, 0.5f) + 1e-3f;
  lo -= Vec3(push);
  hi += Vec3(push);
  // The box's corners on the screen; one at or behind the camera's plane spans it unbounded.
  const ScreenRect whole{Vec2(0.0f), size};
  Vec2 screenLo(1e30f), screenHi(-1e30f);
  for (int k = 0; k < 8; ++k) {
    const Vec4 clip = viewProjection * Vec4(Corner(lo, hi, k), 1.0f);
    if (clip.w <= 1e-4f) return whole;
    const Vec2 p = (Vec2(clip) / clip.w * 0.5f + 0.5f) * size;
    screenLo = glm::min(screenLo, p);
    screenHi = glm::max(screenHi, p);
  }
  screenLo = glm::max(screenLo - Vec2(kMargin), Vec2(0.0f));
  screenHi = glm::min(screenHi + Vec2(kMargin), size);
  const ScreenRect footprint{screenLo, screenHi};
  if (screenLo.x >= screenHi.x || screenLo.y >= screenHi.y) return footprint;
  // Only faces whose plane has the whole box on its far side can hide it.
  std::vector<char> nearer(faces_.size(), 0);
  bool any = false;
  for (size_t i = 0; i < faces_.size(); ++i) {
    const screen_polygon::ScreenFace& face = faces_[i];
    const screen_polygon::Outline& o = face.outline;
    if (o.hi.x < screenLo.x || o.lo.x > screenHi.x || o.hi.y < screenLo.y || o.lo.y > screenHi.y) continue;
    // The box's corner farthest along the face's normal is the one nearest the camera's side.
    const Vec3 leading = glm::mix(lo, hi, Vec3(glm::greaterThan(face.normal, Vec3(0.0f))));
    nearer[i] = glm::dot(face.normal, leading) - face.offset < 0.0f ? 1 : 0;
    any = any || nearer[i] != 0;
  }
  if (!any) return footprint;
  const Vec2 first(FirstCentreFrom(screenLo.x), FirstCentreFrom(screenLo.y));
  const Vec2 last(LastCentreTo(screenHi.x), LastCentreTo(screenHi.y));
  if (first.x > last.x || first.y > last.y) return footprint;
  ScreenRect open{Vec2(1e30f), Vec2(-1e30f), false};
  OpenAlong(nearer, first, last, open);
  // The rectangle of the open pixels, their centres half a pixel inside.
  if (open.lo.x <= open.hi.x) {
    open.lo -= Vec2(0.5f);
    open.hi += Vec2(0.5f);
    open.cut = open.lo.x > screenLo.x || open.lo.y > screenLo.y || open.hi.x < screenHi.x || open.hi.y < screenHi.y;
  } else {
    open.cut = true;
  }
  return open;
}

void StreetOcclusion::OpenAlong(const std::vector<char>& nearer, Vec2 first, Vec2 last, ScreenRect& open) const {
  const auto strips = static_cast<int>((last.y - first.y) / kStrip);
  Scratch scratch;
  for (int strip = 0; strip <= strips; ++strip) {
    const float y0 = first.y + static_cast<float>(strip) * kStrip;
    OpenStrip(nearer, {first.x, y0}, {last.x, std::min(y0 + kStrip - 1.0f, last.y)}, open, scratch);
  }
}

void StreetOcclusion::OpenStrip(const std::vector<char>& nearer, Vec2 first, Vec2 last, ScreenRect& open,
                                Scratch& scratch) const {
  std::vector<std::pair<float, float>>&spans = scratch.spans, &runs = scratch.runs;
  spans.clear();
  runs.clear();
  for (size_t i = 0; i < faces_.size(); ++i) {
    const screen_polygon::Outline& o = faces_[i].outline;
    if (nearer[i] == 0 || first.y < o.lo.y || last.y > o.hi.y) continue;
    const auto span = screen_polygon::StripSpan(o, first.y, last.y, &nearer);
    if (span.first <= last.x && span.second >= first.x && span.first <= span.second) spans.push_back(span);
  }
  std::sort(spans.begin(), spans.end());
  for (const auto& span : spans) {
    if (!runs.empty() && span.first <= runs.back().second + kSeam) {
      runs.back().second = std::max(runs.back().second, span.second);
    } else {
      runs.push_back(span);
    }
  }
  // The first and the last pixel centre along the strip that no run holds.
  float left = first.x;
  for (const auto& [from, to] : runs) {
    if (from > left + kSeam) break;
    left = std::max(left, LastCentreTo(to) + 1.0f);
  }
  if (left > last.x) return;
  float right = last.x;
  for (auto r = runs.rbegin(); r != runs.rend(); ++r) {
    if (r->second < right - kSeam) break;
    right = std::min(right, FirstCentreFrom(r->first) - 1.0f);
  }
  // A seam slanting across the strip opens a sliver between the faces' bounds on its first and
  // last rows, which thinner strips close.
  if (right - left < kSliver && last.y > first.y) {
    const float middle = first.y + std::floor((last.y - first.y) * 0.5f);
    OpenStrip(nearer, first, {last.x, middle}, open, scratch);
    OpenStrip(nearer, {first.x, middle + 1.0f}, last, open, scratch);
    return;
  }
  open.lo = glm::min(open.lo, Vec2(left, first.y));
  open.hi = glm::max(open.hi, Vec2(right, last.y));
}

}  // namespace platform
