#pragma once
// Where the sky may show this frame. The sky is drawn last with the depth test, so it colours
// only what nothing covered; yet the rasterizer still visits every pixel it spans. This cuts
// the screen into cells along the sky's colour bands and leaves out every cell that a large
// face of the street, turned to the camera, covers whole: in the side view the house fronts
// usually fill the picture up to its top edge.
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/StreetBuilder.h"

namespace platform {

class SkyCover {
 public:
  // The sky's colour bands (the gradient is linear within one) and the columns of cells.
  static constexpr int kBands = 20;
  static constexpr int kColumns = 20;

  SkyCover(const Mat4& viewProjection, const Vec3& cameraPosition, int width, int height);

  // Marks the cells that the faces, moved by `model`, cover whole.
  void Cover(const std::vector<StreetFace>& faces, const Mat4& model);
  // Two triangles (x, y in clip space) for each run of open cells along a band.
  std::vector<Vec2> OpenTriangles() const;
  bool Covered(int column, int band) const { return covered_[static_cast<size_t>(band * kColumns + column)]; }

 private:
  // A convex polygon on the screen, in pixels.
  void CoverPolygon(const std::vector<Vec2>& polygon);

  Mat4 viewProjection_;
  Vec3 camera_;
  Vec2 size_;
  std::vector<bool> covered_;
};

}  // namespace platform
