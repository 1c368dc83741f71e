#pragma once
// Turns a street layout into solid pieces, and the pieces into one mesh with vertex colours
// (the whole backdrop is drawn in one call).
#include <vector>

#include "platform/render/MeshData.h"
#include "platform/render/StreetLayout.h"

namespace platform {

struct BackdropPiece {
  MeshShape shape = MeshShape::Box;
  Vec3 center{0.0f};
  Vec3 size{1.0f};
  Color color;
  float emission = 0.0f;
};

class StreetBuilder {
 public:
  static std::vector<BackdropPiece> Pieces(const StreetLayout& layout);
  static MeshData Bake(const std::vector<BackdropPiece>& pieces);
};

}  // namespace platform
