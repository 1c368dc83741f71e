#pragma once
// The sprite atlas's pictures that carry their own colours and come in sets: faces (the duel
// avatars "Avatar0".."Avatar8" and the rivals' icons "Rival0".."Rival9") and the rival
// crews' banners ("Flag0".."Flag9"). Each is painted from a row of a small table, so that a
// set stays alike in style and apart in looks.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// One painted layer of a sprite: a signed distance (negative inside) in cell space, -1..1
// on both axes with y up, and its colour.
struct SpriteLayer {
  float d;
  Vec4 color;
};
using SpritePainter = std::function<std::vector<SpriteLayer>(Vec2)>;

struct SpritePicture {
  std::string name;
  SpritePainter paint;
};

std::vector<SpritePicture> PictureSprites();

}  // namespace platform
