/*
 * Derives a canvas's scale and size from the current screen on each call, and keeps the canvas in
 * the UI system's list while it is enabled.
 */
#include "platform/ui/Canvas.h"
#include "platform/assets/Fields.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/UiSystem.h"

namespace platform {

void Canvas::DescribeFields(Fields<Canvas>& f) {
  f.Field("referenceResolution", &Canvas::referenceResolution).Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactor() const {
  // A 1280x1080 screen with the default reference gives ratios 0.667 and 1, so the scale is 0.667
  // and rect() is 1920x1620. The lower bound of 1 prevents division by zero.
  const float sx = static_cast<float>(Screen::width()) / std::max(1.0f, referenceResolution.x);
  const float sy = static_cast<float>(Screen::height()) / std::max(1.0f, referenceResolution.y);
  return std::min(sx, sy);
}

Rect Canvas::rect() const {
  const float s = scaleFactor();
  return {Vec2(0.0f), Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / s};
}

void Canvas::OnEnable() { scene()->System<UiSystem>().canvases.Add(this); }
void Canvas::OnDisable() {
  if (auto* ui = scene()->FindSystem<UiSystem>()) ui->canvases.Remove(this);
}

}  // namespace platform
