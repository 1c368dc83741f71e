#pragma once
// Which chunks of the street lie wholly behind nearer faces this frame. The skyline stands
// behind the houses and shows only through the gaps between them, yet the rasterizer would
// still visit every pixel it spans only to reject it by depth. A chunk is left out when every
// pixel its bounds could cover lies inside faces, turned to the camera, whose planes part the
// camera from the whole chunk: those faces are nearer at each of those pixels, so the chunk
// could not colour one of them.
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/ScreenPolygon.h"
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
  // The faces added, as the screen shows them.
  const std::vector<screen_polygon::ScreenFace>& faces() const { return faces_; }

 private:
  // Where, from the pixel centre `first` to `last`, the nearer faces leave pixels open.
  void OpenAlong(const std::vector<char>& nearer, Vec2 first, Vec2 last, ScreenRect& open) const;
  struct Scratch {
    std::vector<std::pair<float, float>> spans, runs;
  };
  void OpenStrip(const std::vector<char>& nearer, Vec2 first, Vec2 last, ScreenRect& open, Scratch& scratch) const;

  screen_polygon::Projection view_;
  std::vector<screen_polygon::ScreenFace> faces_;
};

}  // namespace platform
