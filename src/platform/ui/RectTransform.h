#pragma once
// Where a UI element sits inside its parent's rectangle (or the canvas), as anchors, a pivot,
// a position and a size, with y up and units of the canvas's reference resolution:
// the anchors are corners in the parent's rectangle (0..1 each way); the element's size is the
// anchors' span plus sizeDelta; anchoredPosition moves the pivot from its place between the
// anchors. On top of that the object's local position (x, y) moves it and its children, and its
// local scale (x, y) scales them about the pivot (UI clips animate both); rotation is not drawn.
//
// Template fields: "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta".
#include "platform/assets/CodecFwd.h"
#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace platform {

class RectTransform : public Component {
 public:
  static void DescribeFields(Fields<RectTransform>& f);

  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0.0f};
  Vec2 sizeDelta{100.0f};

  // The rectangle inside a parent rectangle, before any scale.
  Rect RectIn(const Rect& parent) const;
  // Fills the parent (anchors at the corners, no margins).
  void Stretch();
  // A fixed-size element anchored at one point of the parent.
  void Place(const Vec2& anchor, const Vec2& position, const Vec2& size, const Vec2& pivotPoint = Vec2(0.5f));
};

}  // namespace platform
