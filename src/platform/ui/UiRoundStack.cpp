#include "platform/ui/UiRoundStack.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/SpriteAtlas.h"

namespace platform {
namespace {

// Consecutive triangles of one graphic: the same stage, colour and shape.
struct Part {
  size_t first, count;
  bool round;
  Vec2 centre{0.0f};  // screen
  Vec2 scale{0.0f};   // cell units (-1..1) per screen pixel
  bool dropped = false;
};

bool SameGraphic(const UiVertex& a, const UiVertex& b) {
  return a.mode == b.mode && a.color == b.color && a.outline == b.outline;
}

// How a part lays the atlas over the screen: uv = origin + position * perPixel, from its
// corners. False when its corners do not agree (two pictures of one look side by side).
bool UvMap(const UiMesh& m, const Part& p, Vec2& perPixel, Vec2& origin) {
  const auto begin = m.vertices.begin() + static_cast<std::ptrdiff_t>(p.first);
  const auto end = begin + static_cast<std::ptrdiff_t>(p.count);
  for (int axis = 0; axis < 2; ++axis) {
    const auto [lo, hi] = std::minmax_element(
        begin, end, [axis](const UiVertex& a, const UiVertex& b) { return a.position[axis] < b.position[axis]; });
    const float span = hi->position[axis] - lo->position[axis];
    if (span <= 1e-3f) return false;
    perPixel[axis] = (hi->uv[axis] - lo->uv[axis]) / span;
    if (std::abs(perPixel[axis]) < 1e-12f) return false;
    origin[axis] = lo->uv[axis] - lo->position[axis] * perPixel[axis];
  }
  const Vec2 tolerance = glm::abs(perPixel) * 0.01f;  // a hundredth of a pixel
  return std::all_of(begin, end, [&](const UiVertex& v) {
    return glm::all(glm::lessThanEqual(glm::abs(origin + v.position * perPixel - v.uv), tolerance));
  });
}

// The screen centre and scale of a round part.
bool Place(const UiMesh& m, Part& p, Vec2 shapeScale) {
  Vec2 perPixel(0.0f), origin(0.0f);
  if (!UvMap(m, p, perPixel, origin)) return false;
  p.centre = (Vec2(m.vertices[p.first].outline) - origin) / perPixel;
  p.scale = perPixel * shapeScale;
  return true;
}

std::vector<Part> Parts(const UiMesh& m, Vec2 shapeScale) {
  std::vector<Part> parts;
  for (size_t i = 0; i + 2 < m.vertices.size(); i += 3) {
    if (!parts.empty() && SameGraphic(m.vertices[parts.back().first], m.vertices[i])) {
      parts.back().count += 3;
    } else {
      parts.push_back({i, 3, std::lround(m.vertices[i].mode) == static_cast<long>(UiTexture::Round)});
    }
  }
  for (Part& p : parts) p.round = p.round && Place(m, p, shapeScale);
  return parts;
}

bool Near(const Vec2& a, const Vec2& b, float tolerance) {
  return glm::all(glm::lessThan(glm::abs(a - b), Vec2(tolerance)));
}

// Every corner of `p` within `radius` (cell units) of the round part's centre.
bool WithinRadius(const UiMesh& m, const Part& p, const Part& round, float radius) {
  for (size_t v = p.first; v < p.first + p.count; ++v) {
    if (glm::length((m.vertices[v].position - round.centre) * round.scale) > radius) return false;
  }
  return true;
}

// The disc the ring can join: the latest round part before it about the same centre, with
// everything drawn since inside the ring's clear middle.
const Part* DiscUnder(const UiMesh& m, const std::vector<Part>& parts, size_t ring, float texel) {
  const UiVertex& r = m.vertices[parts[ring].first];
  // The ring's inner edge, less its anti-aliased fringe and a texel the filter reads.
  const float hole = r.outline.z - r.outline.w - 2.0f * texel;
  for (size_t k = ring; k-- > 0;) {
    const Part& p = parts[k];
    if (p.dropped) continue;
    const UiVertex& d = m.vertices[p.first];
    if (p.round && Near(p.centre, parts[ring].centre, 1e-2f) && Near(p.scale, parts[ring].scale, 1e-5f)) {
      // A whole disc (no hole of its own) that reaches as far as the ring, not holding another.
      const bool disc = d.outline.z == d.outline.w && d.outline.z + d.outline.w >= r.outline.z + r.outline.w;
      return disc && d.over.a <= 0.0f ? &p : nullptr;
    }
    if (!WithinRadius(m, p, parts[ring], hole)) return nullptr;
  }
  return nullptr;
}

// Keeps the parts not laid into another, in their order.
void Keep(UiMesh& mesh, const std::vector<Part>& parts) {
  std::vector<UiVertex> kept;
  kept.reserve(mesh.vertices.size());
  for (const Part& p : parts) {
    if (p.dropped) continue;
    kept.insert(kept.end(), mesh.vertices.begin() + static_cast<std::ptrdiff_t>(p.first),
                mesh.vertices.begin() + static_cast<std::ptrdiff_t>(p.first + p.count));
  }
  mesh.vertices = std::move(kept);
}

}  // namespace

void UiRoundStack::LaySprites(UiMesh& mesh, Vec2 shapeScale, Vec2 cells) {
  std::vector<Part> parts = Parts(mesh, shapeScale);
  bool any = false;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    const Part& disc = parts[i];
    Part& top = parts[i + 1];
    if (!disc.round || std::lround(mesh.vertices[top.first].mode) != static_cast<long>(UiTexture::Sprites)) continue;
    const UiVertex& d = mesh.vertices[disc.first];
    if (d.outline.z != d.outline.w || d.over.a > 0.0f || !WithinRadius(mesh, top, disc, d.outline.z + d.outline.w)) {
      continue;
    }
    Vec2 perPixel(0.0f), origin(0.0f);
    if (!UvMap(mesh, top, perPixel, origin)) continue;
    // The sprite's cell, to its outer texel centres: the filter never reads a neighbour.
    const Vec2 cell = glm::floor(mesh.vertices[top.first].uv * cells);
    const Vec2 inset = 0.5f / (cells * static_cast<float>(SpriteAtlas::kCell));
    const Vec4 rect(cell / cells + inset, (cell + 1.0f) / cells - inset);
    const Vec4 color = mesh.vertices[top.first].color;
    for (size_t v = disc.first; v < disc.first + disc.count; ++v) {
      UiVertex& u = mesh.vertices[v];
      u.mode = static_cast<float>(UiTexture::RoundUnderSprite);
      u.over = color;
      u.overShape = origin + u.position * perPixel;
      u.overRect = rect;
    }
    top.dropped = true;
    any = true;
    ++i;
  }
  if (any) Keep(mesh, parts);
}

void UiRoundStack::Stack(UiMesh& mesh, Vec2 shapeScale, float texel) {
  std::vector<Part> parts = Parts(mesh, shapeScale);
  bool any = false;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i].round) continue;
    const UiVertex& r = mesh.vertices[parts[i].first];
    if (r.outline.w >= r.outline.z) continue;  // a disc, not a ring
    const Part* disc = DiscUnder(mesh, parts, i, texel);
    if (!disc) continue;
    for (size_t v = disc->first; v < disc->first + disc->count; ++v) {
      mesh.vertices[v].over = r.color;
      mesh.vertices[v].overShape = Vec2(r.outline.z, r.outline.w);
    }
    parts[i].dropped = true;
    any = true;
  }
  if (any) Keep(mesh, parts);
}

}  // namespace platform
