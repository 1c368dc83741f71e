/*
 * Size and centre are derived from the two corners; Contains counts points on the edges as inside,
 * so touching rectangles share their border.
 */
#pragma once
// An axis-aligned rectangle, y up.
#include "platform/core/Math.h"

namespace platform {

struct Rect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  bool Contains(const Vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace platform
