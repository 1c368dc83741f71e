#pragma once
// A screen-space canvas: its UI is laid out in units of a reference resolution (1920x1080)
// scaled to fit the screen (the smaller of the width and height ratios), so everything stays
// on screen at any aspect; the canvas's own rectangle then covers the whole screen in those
// units. Canvases with a higher sortingOrder draw on top and are hit first.
//
// Template fields: "referenceResolution", "sortingOrder".
#include "platform/assets/CodecFwd.h"
#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace platform {

class Canvas : public Component {
 public:
  static void DescribeFields(Fields<Canvas>& f);

  Vec2 referenceResolution{1920.0f, 1080.0f};
  int sortingOrder = 0;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's rectangle in canvas units (origin at the bottom-left of the screen).
  Rect rect() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
