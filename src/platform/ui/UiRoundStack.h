#pragma once
// A button's ring drawn in the same pass as the disc under it: both are round sprites about
// one centre, so one stage can work out both covers and lay the ring over the disc before
// blending once. The ring's own pass, as many pixels again as its footprint, is spared.
// Whatever was drawn between the two must lie in the ring's clear middle (a button's icon),
// as the ring now goes under it; the picture stays the same.
#include "platform/ui/UiMesh.h"

namespace platform {

class UiRoundStack {
 public:
  // `shapeScale`: from atlas coordinates to a cell's -1..1 (SpriteAtlas::shapeScale), and
  // `texel` one cell pixel there.
  static void Stack(UiMesh& mesh, Vec2 shapeScale, float texel);
  // The same for a textured sprite drawn right after a disc and lying within it (a joystick's
  // base over its shadow): the disc's pass reads the sprite too. `cells`: cells of the atlas
  // per unit of its coordinates along each axis. Run after Stack: a disc holds one.
  static void LaySprites(UiMesh& mesh, Vec2 shapeScale, Vec2 cells);
};

}  // namespace platform
