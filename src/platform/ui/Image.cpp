#include "platform/ui/Image.h"
#include "platform/assets/Fields.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/SpriteAtlas.h"

namespace platform {
namespace {

constexpr float kTwoPi = 6.28318530718f;

Rect SpriteUv(const Sprite& sprite) {
  const SpriteInfo* s = SpriteAtlas::Get().Find(sprite.name);
  if (!s) s = SpriteAtlas::Get().Find("");
  return s->uv;
}

Vec2 UvAt(const Rect& screen, const Rect& uv, const Vec2& p) {
  const Vec2 t = (p - screen.min) / glm::max(screen.size(), Vec2(1e-6f));
  return uv.min + uv.size() * t;
}

// Where a ray from the rectangle's centre at `angle` leaves it.
Vec2 EdgePoint(const Rect& r, float angle) {
  const Vec2 half = r.size() * 0.5f;
  const Vec2 d(std::cos(angle), std::sin(angle));
  const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
  const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
  return r.center() + d * std::min(tx, ty);
}

}  // namespace

void Image::DescribeFields(Fields<Image>& f) {
  f.Field("sprite", &Image::sprite)
      .Field("color", &Image::color)
      .Field("raycastTarget", &Image::raycastTarget)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillAmount", &Image::fillAmount);
}

void Image::AppendGeometry(const UiNode& node, UiMesh& mesh) const {
  const Rect screen = node.screenRect();
  const Color c = DrawColor(node);
  if (c.a <= 0.0f || screen.width() <= 0.0f || screen.height() <= 0.0f) return;
  switch (type) {
    case ImageType::Simple:
      AppendSimple(screen, c, mesh);
      break;
    case ImageType::Sliced:
      AppendSliced(screen, node.pixelsPerUnit(), c, mesh);
      break;
    case ImageType::Filled:
      if (fillMethod == FillMethod::Radial360) {
        AppendRadialFill(screen, c, mesh);
      } else {
        AppendLinearFill(screen, node.pixelsPerUnit(), c, mesh);
      }
      break;
  }
}

// Only where the sprite shows: the clear rest of its quad would be sampled and blended for nothing.
void Image::AppendSimple(const Rect& screen, const Color& c, UiMesh& mesh) const {
  const SpriteFootprint* f = SpriteAtlas::Get().Footprint(sprite.name);
  const SpriteInfo* s = SpriteAtlas::Get().Find(sprite.name);
  const Rect uv = SpriteUv(sprite);
  const bool round = s && s->round.y > 0.0f;
  if (!round && (!f || f->whole)) {
    mesh.Quad(screen, uv, c);
    return;
  }
  static const std::vector<Vec2> kQuad{{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
  const std::vector<Vec2>& triangles = f && !f->whole ? f->triangles : kQuad;
  const Vec4 col(c.r, c.g, c.b, c.a);
  // A round sprite is drawn from its shape: the cell's centre and the shape go with it.
  const Vec4 shape = round ? Vec4(uv.center(), s->round) : Vec4(0.0f);
  const float mode = static_cast<float>(round ? UiTexture::Round : UiTexture::Sprites);
  const auto corner = [&](const Vec2& t) {
    return UiVertex{screen.min + screen.size() * t, uv.min + uv.size() * t, col, shape, mode};
  };
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    mesh.Triangle(corner(triangles[i]), corner(triangles[i + 1]), corner(triangles[i + 2]));
  }
}

float Image::SliceBorder(const SpriteInfo& s, const Rect& screen, float pixelsPerUnit) {
  // One sprite pixel is one canvas unit; corners never overlap on a small rectangle.
  return std::min({s.border * pixelsPerUnit, screen.width() * 0.5f, screen.height() * 0.5f});
}

void Image::AppendSliced(const Rect& screen, float pixelsPerUnit, const Color& c, UiMesh& mesh) const {
  const SpriteInfo* s = SpriteAtlas::Get().Find(sprite.name);
  if (!s || s->border <= 0.0f) {
    mesh.Quad(screen, SpriteUv(sprite), c);
    return;
  }
  AppendSlicedCells(*s, screen, SliceBorder(*s, screen, pixelsPerUnit), screen, c, mesh);
}

// The nine cells of the sprite laid on `laid` with corners of `b` pixels, each cut to `clip`.
void Image::AppendSlicedCells(const SpriteInfo& s, const Rect& laid, float b, const Rect& clip, const Color& c,
                              UiMesh& mesh) {
  // The atlas is wider than tall, so a border is a different share of u and of v.
  const float ub = s.uv.size().x * s.border / static_cast<float>(SpriteAtlas::kCell);
  const float vb = s.uv.size().y * s.border / static_cast<float>(SpriteAtlas::kCell);
  const float xs[4] = {laid.min.x, laid.min.x + b, laid.max.x - b, laid.max.x};
  const float ys[4] = {laid.min.y, laid.min.y + b, laid.max.y - b, laid.max.y};
  const float us[4] = {s.uv.min.x, s.uv.min.x + ub, s.uv.max.x - ub, s.uv.max.x};
  const float vs[4] = {s.uv.min.y, s.uv.min.y + vb, s.uv.max.y - vb, s.uv.max.y};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      const Rect cell{{xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}};
      const Rect part{glm::max(cell.min, clip.min), glm::min(cell.max, clip.max)};
      if (part.max.x <= part.min.x || part.max.y <= part.min.y) continue;
      const Rect cellUv{{us[x], vs[y]}, {us[x + 1], vs[y + 1]}};
      // An uncut cell keeps its own corners exactly; a cut one reads the texture where it was cut.
      const bool whole = part.min == cell.min && part.max == cell.max;
      mesh.Quad(part, whole ? cellUv : Rect{UvAt(cell, cellUv, part.min), UvAt(cell, cellUv, part.max)}, c);
    }
  }
}

void Image::AppendLinearFill(const Rect& screen, float pixelsPerUnit, const Color& c, UiMesh& mesh) const {
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (fill <= 0.0f) return;
  const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
  const float length = screen.size()[axis] * fill;
  const SpriteInfo* s = SpriteAtlas::Get().Find(sprite.name);
  if (!s || s->border <= 0.0f) {
    const Rect part = FromOrigin(screen, axis, length);
    const Rect uv = SpriteUv(sprite);
    mesh.Quad(part, {UvAt(screen, uv, part.min), UvAt(screen, uv, part.max)}, c);
    return;
  }
  // A rounded bar shortens with both ends round. Once it is shorter than its two end caps it
  // stops shrinking and is cut instead, so the last sliver is the start of the bar's own
  // rounded end and never pokes out of the back it sits on.
  const float b = SliceBorder(*s, screen, pixelsPerUnit);
  const Rect laid = FromOrigin(screen, axis, std::max(length, 2.0f * b));
  AppendSlicedCells(*s, laid, b, FromOrigin(screen, axis, length), c, mesh);
}

// The part of `r` that is `length` long along `axis`, from the fill origin's side.
Rect Image::FromOrigin(const Rect& r, int axis, float length) const {
  Rect part = r;
  if (fillOrigin == 1) {
    part.min[axis] = std::max(r.min[axis], r.max[axis] - length);
  } else {
    part.max[axis] = std::min(r.max[axis], r.min[axis] + length);
  }
  return part;
}

void Image::AppendRadialFill(const Rect& screen, const Color& c, UiMesh& mesh) const {
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (fill <= 0.0f) return;
  const Rect uv = SpriteUv(sprite);
  const float starts[4] = {-kTwoPi / 4, 0.0f, kTwoPi / 4, kTwoPi / 2};
  const float start = starts[std::clamp(fillOrigin, 0, 3)];
  const float dir = fillClockwise ? -1.0f : 1.0f;
  const float sweep = fill * kTwoPi;
  // The sweep's edge points: its two ends and every corner it passes.
  std::vector<float> steps{0.0f};
  for (const Vec2& corner :
       {screen.min, Vec2(screen.max.x, screen.min.y), screen.max, Vec2(screen.min.x, screen.max.y)}) {
    const Vec2 d = corner - screen.center();
    float rel = std::fmod(dir * (std::atan2(d.y, d.x) - start), kTwoPi);
    if (rel < 0.0f) rel += kTwoPi;
    if (rel > 0.0f && rel < sweep) steps.push_back(rel);
  }
  steps.push_back(sweep);
  std::sort(steps.begin(), steps.end());
  const Vec4 col(c.r, c.g, c.b, c.a);
  const UiVertex center{screen.center(), UvAt(screen, uv, screen.center()), col, Vec4(0.0f), 0.0f};
  for (size_t i = 0; i + 1 < steps.size(); ++i) {
    const Vec2 a = EdgePoint(screen, start + dir * steps[i]);
    const Vec2 b = EdgePoint(screen, start + dir * steps[i + 1]);
    mesh.Triangle(center, {a, UvAt(screen, uv, a), col, Vec4(0.0f), 0.0f},
                  {b, UvAt(screen, uv, b), col, Vec4(0.0f), 0.0f});
  }
}

}  // namespace platform
