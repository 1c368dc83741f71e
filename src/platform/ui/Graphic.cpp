/*
 * Computes a graphic's final colour from its own colour, the tint of a Selectable on the same
 * object, and the node's alpha.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Selectable.h"

namespace platform {

Color Graphic::DrawColor(const UiNode& node) const {
  Color c = color;
  if (const Selectable* s = GetComponent<Selectable>()) {
    const Color t = s->CurrentTint(node.interactable);
    c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
  }
  c.a *= node.alpha;
  return c;
}

}  // namespace platform
