#pragma once
// Plane geometry shared by the passes that work out, on the CPU, which screen cells the street's
// faces cover: a face's outline on screen, clipped as the rasterizer clips it.
#include <array>
#include <vector>

#include "platform/core/Math.h"

namespace platform::screen_polygon {

// Twice the signed area of the triangle a, b, p: positive when p lies to the left of a -> b.
float Cross(const Vec2& a, const Vec2& b, const Vec2& p);

// The part of a face (its corners in clip space) in front of the near plane.
std::vector<Vec4> ClipToNearPlane(const std::array<Vec4, 4>& corners);

}  // namespace platform::screen_polygon
