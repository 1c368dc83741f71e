#pragma once
// The UI of a frame as triangles in screen pixels (y up), in drawing order. Built on the CPU
// (and so checkable without a window); the renderer uploads it as it is.
#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/Rect.h"

namespace platform {

// What a triangle reads: the sprite atlas, the font atlas, or a round sprite's shape (its
// vertices still carry the atlas coordinates; the outline slot holds the cell's centre there
// and the shape's ring radius and half-width).
// RoundUnderSprite: a round disc with a textured sprite laid over it in the same pass.
enum class UiTexture { Sprites = 0, Font = 1, Round = 2, RoundUnderSprite = 3 };

struct UiVertex {
  Vec2 position{0.0f};
  Vec2 uv{0.0f};
  Vec4 color{1.0f};
  Vec4 outline{0.0f};  // text outline colour (alpha 0: none); a round sprite's shape
  float mode = 0.0f;   // UiTexture
  // A sprite laid over this round one in the same pass (see UiRoundStack): its colour (alpha
  // 0: none) and, for a ring, its radius and half-width about the same centre at the same
  // scale; for a textured sprite, its atlas coordinates here and its cell (min, max).
  Vec4 over{0.0f};
  Vec2 overShape{0.0f};
  Vec4 overRect{0.0f};
};

class UiMesh {
 public:
  // A triangle takes its colours from its last corner: give all three the same.
  void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
  // An axis-aligned quad with its texture rectangle.
  void Quad(const Rect& screen, const Rect& uv, const Color& color, UiTexture texture = UiTexture::Sprites,
            const Color& outline = Color::Clear());
  void Clear() { vertices.clear(); }
  size_t triangleCount() const { return vertices.size() / 3; }
  // The area covered by triangles (pixels squared), for checks.
  float Area() const;
  // Bounding box of all vertices.
  Rect Bounds() const;

  std::vector<UiVertex> vertices;
};

}  // namespace platform
