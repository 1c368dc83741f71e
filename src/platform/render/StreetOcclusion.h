#pragma once
// Which chunks of the street lie wholly behind nearer faces this frame. The skyline stands
// behind the houses and shows only through the gaps between them, yet the rasterizer would
// still visit every pixel it spans only to reject it by depth. A chunk is left out when every
// pixel its bounds could cover lies inside a large face, turned to the camera, whose plane
// parts the camera from the whole chunk: that face is nearer at each of those pixels, so the
// chunk could not colour one of them.
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/StreetBuilder.h"

namespace platform {

class StreetOcclusion {
 public:
  StreetOcclusion(const Mat4& viewProjection, const Vec3& cameraPosition, int width, int height);

  // The faces, moved by `model`, that may hide what lies behind them.
  void AddFaces(const std::vector<StreetFace>& faces, const Mat4& model);
  // Whether the box (world space) is hidden whole, also where the outline pass pushes its
  // faces out by `outlinePerDepth` times their depth.
  bool Hides(Vec3 lo, Vec3 hi, float outlinePerDepth = 0.0f) const;
  // A rectangle on the screen (pixels, y up as the viewport counts it).
  struct ScreenRect {
    Vec2 lo{0.0f}, hi{0.0f};
    bool cut = false;  // nearer faces hide some of the box's bounds
  };
  // The bounds of the box's part of the screen that no nearer face hides (empty when it is
  // hidden whole): every pixel it may colour lies inside.
  ScreenRect OpenPart(Vec3 lo, Vec3 hi, float outlinePerDepth = 0.0f) const;

 private:
  struct Face {
    Vec3 normal{0.0f};
    float offset = 0.0f;        // the plane: dot(normal, p) == offset, the camera on the positive side
    std::vector<Vec2> polygon;  // on the screen, in pixels
    float winding = 1.0f;
    Vec2 lo{0.0f}, hi{0.0f};  // the polygon's bounds
  };
  bool Covers(const Face& face, const Vec2& lo, const Vec2& hi) const;

  Mat4 viewProjection_;
  Vec3 camera_;
  Vec2 size_;
  std::vector<Face> faces_;
};

}  // namespace platform
