#pragma once
// One object of a canvas as laid out this frame: its rectangle in canvas units before scale,
// the mapping from those units to screen pixels, and what its canvas groups allow.
#include "platform/ui/Rect.h"

namespace platform {

class Canvas;
class GameObject;

struct UiNode {
  GameObject* object = nullptr;
  const Canvas* canvas = nullptr;
  Rect rect;         // canvas units
  Vec2 scale{1.0f};  // screen = rect point * scale + offset
  Vec2 offset{0.0f};
  float alpha = 1.0f;        // product of the canvas groups above (and on) it
  bool interactable = true;  // every group above allows presses
  bool blocksRaycasts = true;

  Vec2 ToScreen(const Vec2& p) const { return p * scale + offset; }
  Rect screenRect() const { return {ToScreen(rect.min), ToScreen(rect.max)}; }
  // Screen pixels per canvas unit along x (the UI keeps x and y scales equal).
  float pixelsPerUnit() const { return scale.x; }
};

}  // namespace platform
