#include "platform/ui/UiDrawOrder.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Consecutive triangles of one stage that touch each other: a footprint, a sliced frame, a
// line of glyphs.
struct Piece {
  UiTexture texture;
  size_t first, count;
  Rect bounds;
  int layer = 0;
};

UiTexture TextureOf(const UiVertex& v) { return static_cast<UiTexture>(std::lround(v.mode)); }

Rect TriangleBounds(const UiMesh& m, size_t i) {
  const Vec2 a = m.vertices[i].position, b = m.vertices[i + 1].position, c = m.vertices[i + 2].position;
  return {glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))};
}

// Touching counts: a pixel centre on a shared edge may be drawn by both.
bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

std::vector<Piece> Pieces(const UiMesh& m) {
  std::vector<Piece> pieces;
  for (size_t i = 0; i + 2 < m.vertices.size(); i += 3) {
    const UiTexture t = TextureOf(m.vertices[i]);
    const Rect r = TriangleBounds(m, i);
    if (!pieces.empty() && pieces.back().texture == t && Overlap(pieces.back().bounds, r)) {
      Piece& p = pieces.back();
      p.count += 3;
      p.bounds = {glm::min(p.bounds.min, r.min), glm::max(p.bounds.max, r.max)};
    } else {
      pieces.push_back({t, i, 3, r});
    }
  }
  return pieces;
}

}  // namespace

std::vector<UiRun> UiDrawOrder::Arrange(const UiMesh& in, UiMesh& out) {
  std::vector<Piece> pieces = Pieces(in);
  // A piece's layer is one above the highest earlier piece it overlaps: pieces of one layer
  // never overlap, and a layer is drawn after the ones below it.
  for (size_t i = 0; i < pieces.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (Overlap(pieces[i].bounds, pieces[j].bounds)) pieces[i].layer = std::max(pieces[i].layer, pieces[j].layer + 1);
    }
  }
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.texture < b.texture;
  });
  out.vertices.clear();
  out.vertices.reserve(in.vertices.size());
  std::vector<UiRun> runs;
  for (const Piece& p : pieces) {
    if (runs.empty() || runs.back().texture != p.texture) runs.push_back({p.texture, out.vertices.size(), 0});
    out.vertices.insert(out.vertices.end(), in.vertices.begin() + static_cast<std::ptrdiff_t>(p.first),
                        in.vertices.begin() + static_cast<std::ptrdiff_t>(p.first + p.count));
    runs.back().count += p.count;
  }
  return runs;
}

}  // namespace platform
