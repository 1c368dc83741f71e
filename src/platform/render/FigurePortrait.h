#pragma once
// A fighter's portrait: a head-and-shoulders bust of its own figure, turned a little towards
// the viewer, on a disc in its accent colour. Drawn in software from the same solids the
// renderer draws (toon bands, rim light, inked outlines), so it needs no GL context and looks
// like the fighter in the street.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/SpriteAtlas.h"

namespace platform {

class FighterLook;

class FigurePortrait {
 public:
  static constexpr int kSize = SpriteAtlas::kCell;

  // kSize x kSize RGBA, first row at the bottom; clear outside the disc.
  static std::vector<uint8_t> Paint(const FighterLook& look);
  // A painter for the atlas that keeps what it needs of the look, so the look may go first.
  static SpriteAtlas::CellPainter Painter(const FighterLook& look);
  // Painting keeps its samples (megabytes) for the calling thread's next portrait; once the
  // portraits of a start are done they can go. A later portrait works as before.
  static void ReleaseSamples();
};

}  // namespace platform
