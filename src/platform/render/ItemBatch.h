#pragma once
// A run of props (crates, barrels, lamps, lying weapons) as one mesh: each vertex is tagged with
// its prop's slot, so that the vertex stage moves it by that slot's matrix and a run of props in
// view costs one draw per pass instead of one per prop. The mesh holds only the shapes; the
// matrices, colours and glow come each frame, so a prop that moves, flashes or shines needs no
// new mesh. A batch is baked again only when the shapes in its slots change.
#include <vector>

#include "platform/render/MeshData.h"
#include "platform/render/MeshShape.h"

namespace platform {

// Which mesh a prop draws: a unit shape, or a capsule of its own size (to 5 mm), cut as finely
// as its size on screen needs.
struct ItemShape {
  MeshShape shape = MeshShape::Box;
  int diameter = 0, height = 0;  // capsules only, in steps of 5 mm
  int detail = 0;                // 0 the finest cut
  static ItemShape Of(MeshShape shape, float diameter, float height, int detail = 0);
  // The coarsest cut whose facets sink at most about half a pixel below the curve, for a prop
  // whose roundest curve has a radius of `radiusPixels` on screen. Flat shapes have one cut.
  static int DetailFor(MeshShape shape, float radiusPixels);
  bool operator==(const ItemShape&) const = default;
};

class ItemBatch {
 public:
  // Size of the vertex stage's arrays; a longer list of props is cut into several batches.
  static constexpr int kSlots = 32;

  static ItemBatch Bake(const std::vector<ItemShape>& shapes);
  // The mesh a shape is drawn with, on its own (what each slot holds a copy of).
  static const MeshData& ShapeMesh(const ItemShape& shape);

  MeshData mesh;
  std::vector<ItemShape> key;
  // Where each slot's triangles lie in the index buffer; slots follow one another.
  std::vector<int> firstIndex;  // one more than slots: the end of the last
};

}  // namespace platform
