#pragma once
// A fighter's figure as one mesh: the solid of every part, each vertex tagged with its part,
// so that the vertex stage moves it by that part's matrix and a whole figure costs one draw
// per pass instead of one per part. Parts drawn with an outline come first, so the outline
// pass draws a prefix of the indices. A figure is baked again only when what the mesh holds
// changes (a part shown or hidden, a colour, a limb's length, a part's cut as the figure shows
// larger or smaller); the pose moves nothing but matrices.
#include <cstdint>
#include <vector>

#include "platform/render/FigurePart.h"
#include "platform/render/MeshData.h"

namespace platform {

class FigureMesh {
 public:
  // Size of the vertex stage's matrix array; parts past it are left out.
  static constexpr int kMaxParts = 48;

  // What a baked mesh depends on; equal keys mean the mesh can be reused. `pixelsPerMetre` is
  // how large the figure shows, which decides how finely each part is cut.
  static std::vector<uint32_t> KeyOf(const std::vector<FigurePart>& parts, float pixelsPerMetre);
  static FigureMesh Bake(const std::vector<FigurePart>& parts, float pixelsPerMetre);
  // Appends the matrices that move each part slot's vertices into the world this frame (for
  // parts with the key this mesh was baked from).
  void PartMatrices(const std::vector<FigurePart>& parts, std::vector<Mat4>& out) const;
  // A box around every part, outline included.
  static void Bounds(const std::vector<FigurePart>& parts, Vec3& boxMin, Vec3& boxMax);

  MeshData mesh;
  int outlineIndexCount = 0;
  float pixelsPerMetre = 0.0f;  // the size on screen it was cut for
  std::vector<uint32_t> key;
  // Index into the part list for each part slot of the mesh.
  std::vector<int> order;
};

}  // namespace platform
