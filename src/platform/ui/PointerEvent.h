#pragma once
// A pointer (the mouse or one finger) as a UI control sees it.
#include "platform/ui/UiNode.h"

namespace platform {

struct PointerEvent {
  int pointerId = 0;
  Vec2 screenPosition{0.0f};  // pixels, y up, origin bottom-left
  UiNode target;              // the control's layout this frame
  // The pointer in the control's canvas units.
  Vec2 canvasPosition() const { return (screenPosition - target.offset) / target.scale; }
};

}  // namespace platform
