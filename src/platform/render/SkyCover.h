#pragma once
// Where the sky may show this frame. The sky is drawn last with the depth test, so it colours
// only what nothing covered; yet the rasterizer still visits every pixel it spans. This cuts
// the screen into cells along the sky's colour bands and leaves out every cell whose pixel
// centres the street's faces, turned to the camera, cover together: the house fronts, their
// sides and the ground usually fill the side view's picture to its edges.
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/ScreenPolygon.h"
#include "platform/render/StreetBuilder.h"

namespace platform {

class SkyCover {
 public:
  // The sky's colour bands (the gradient is linear within one) and the columns of cells.
  static constexpr int kBands = 20;
  static constexpr int kColumns = 20;
  // An open cell is drawn only in those of its slices (its width cut in as many) that may
  // show the sky: often only a gap between the houses does.
  static constexpr int kSlices = 8;

  SkyCover(const Mat4& viewProjection, const Vec3& cameraPosition, int width, int height);

  // Adds the faces, moved by `model`, to what covers the screen.
  void Cover(const std::vector<StreetFace>& faces, const Mat4& model);
  // Adds faces already on the screen, seen from the same camera.
  void Cover(const std::vector<screen_polygon::ScreenFace>& faces);
  // Two triangles (x, y in clip space) for each run of open slices of cells along a band.
  std::vector<Vec2> OpenTriangles() const;
  bool Covered(int column, int band) const;

 private:
  void Resolve() const;

  screen_polygon::Projection view_;
  std::vector<screen_polygon::ScreenFace> faces_;
  // Worked out on the first question, once every face is in.
  mutable std::vector<bool> covered_;
  mutable std::vector<unsigned> openSlices_;  // of each open cell, bit k for slice k
  mutable bool resolved_ = false;
};

}  // namespace platform
