#pragma once
// Plane geometry shared by the passes that work out, on the CPU, which pixels the street's faces
// cover: a face's outline on screen, clipped as the rasterizer clips it, and the pixels it
// certainly covers along a row.
#include <array>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/StreetBuilder.h"

namespace platform::screen_polygon {

// Twice the signed area of the triangle a, b, p: positive when p lies to the left of a -> b.
float Cross(const Vec2& a, const Vec2& b, const Vec2& p);

// The part of a face (its corners in clip space) in front of the near plane.
std::vector<Vec4> ClipToNearPlane(const std::array<Vec4, 4>& corners);

// One edge of a convex outline on the screen, as the bound it sets on a row of pixels: from the
// left (x >= x0 - slope y), from the right (x <= x0 - slope y) or, lying along the rows, on
// the rows themselves (b y >= c).
struct Edge {
  float x0 = 0.0f, slope = 0.0f;
  float b = 0.0f, c = 0.0f;
  float pull = 0.0f;  // how far the margin moves the bound inward
  int partner = -1;   // the face that shares this edge, whose pixels along it the rasterizer fills
};

struct Outline {
  std::vector<Edge> lower, upper, level;
  Vec2 lo{0.0f}, hi{0.0f};  // its bounds, in pixels
};

// A face of the street as the screen shows it.
struct ScreenFace {
  Outline outline;
  Vec3 normal{0.0f};
  float offset = 0.0f;  // its plane: dot(normal, p) == offset, the camera on the positive side
};

struct Projection {
  Mat4 viewProjection{1.0f};
  Vec3 camera{0.0f};
  Vec2 size{1.0f};
  // A face counts as covering a pixel only this far (pixels) inside its edges, so that where
  // the rasterizer puts an edge never matters; an edge two faces share is exact.
  float margin = 1.5f;
};

// Appends the faces, moved by `model`, that are turned to the camera and reach the screen.
// Edges that two of them share (the same corners) know each other by their place in `out`.
void Project(const std::vector<StreetFace>& faces, const Mat4& model, const Projection& view,
             std::vector<ScreenFace>& out);

// Which faces count: all when null, else those whose entry is set. A shared edge is exact only
// when the face across it counts too.
using Counting = const std::vector<char>*;

// The pixels the outline certainly covers on the row at y: [first, second], empty when
// first > second.
std::pair<float, float> RowSpan(const Outline& outline, float y, Counting counting);
// The pixels it certainly covers on every row from y0 to y1, both within its bounds.
std::pair<float, float> StripSpan(const Outline& outline, float y0, float y1, Counting counting);

}  // namespace platform::screen_polygon
