#pragma once
// The UI's triangles regrouped so that each stage (sprites, text, round sprites) is drawn in
// as few runs as the overlaps allow: pieces that do not overlap may go in any order, as
// blending only mixes the pixels both cover, so a later piece moves forward past every piece
// it does not overlap. Pieces that overlap keep their order, so the picture stays the same.
#include <vector>

#include "platform/ui/UiMesh.h"

namespace platform {

struct UiRun {
  UiTexture texture = UiTexture::Sprites;
  size_t first = 0;  // vertex
  size_t count = 0;  // vertices
};

class UiDrawOrder {
 public:
  // Writes `in`'s triangles to `out` in drawing order and returns the runs that draw them.
  static std::vector<UiRun> Arrange(const UiMesh& in, UiMesh& out);
};

}  // namespace platform
