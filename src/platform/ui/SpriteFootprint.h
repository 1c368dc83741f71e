#pragma once
// Where a sprite can show anything: a convex outline around every pixel the texture's filter
// can read as not clear, less a clear disc at its middle for rings and frames. A software
// rasterizer samples and blends every pixel a triangle covers, even the ones that come out
// clear, so a round button drawn as its footprint costs less than its quad and looks the same.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct SpriteFootprint {
  // Counter-clockwise, in fractions of the sprite's rectangle (0..1, y up). Empty when the
  // sprite is clear all over.
  std::vector<Vec2> outline;
  // The radius of the clear disc around the rectangle's centre, in the same fractions (0: none).
  float hole = 0.0f;
  // The outline less the hole as triangles, three corners each, in the same fractions.
  std::vector<Vec2> triangles;
  // True when cutting would spare too little to be worth its extra triangles: draw the quad.
  bool whole = true;

  // `alpha` is a `size` x `size` cell, `stride` bytes a row, whose first row is at the
  // rectangle's bottom; its texel centres sit on the rectangle's edges (as the atlas lays its
  // sprites out), and a linear filter reads each texel up to one texel away from its centre.
  static SpriteFootprint Of(const uint8_t* alpha, int size, size_t stride);
};

}  // namespace platform
