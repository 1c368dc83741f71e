#include "platform/render/ScreenPolygon.h"

namespace platform::screen_polygon {

float Cross(const Vec2& a, const Vec2& b, const Vec2& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

std::vector<Vec4> ClipToNearPlane(const std::array<Vec4, 4>& corners) {
  std::vector<Vec4> out;
  for (size_t k = 0; k < corners.size(); ++k) {
    const Vec4 &a = corners[k], &b = corners[(k + 1) % corners.size()];
    const float da = a.z + a.w, db = b.z + b.w;
    if (da >= 0.0f) out.push_back(a);
    if ((da >= 0.0f) != (db >= 0.0f)) out.push_back(a + (b - a) * (da / (da - db)));
  }
  return out;
}

}  // namespace platform::screen_polygon
