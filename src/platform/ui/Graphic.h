#pragma once
// A drawn UI element (Image, Text). Its colour's alpha is what UI animation clips animate.
// A graphic with raycastTarget catches pointers over its rectangle (and hides what is under it).
#include "platform/anim/Animator.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiNode.h"

namespace platform {

class Graphic : public Component, public AlphaReceiver {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  void SetAnimatedAlpha(float alpha) override { color.a = alpha; }
  // The colour it is drawn in: its own, tinted by a control on the same object (pressed,
  // disabled), faded by its canvas groups.
  Color DrawColor(const UiNode& node) const;
  virtual void AppendGeometry(const UiNode& node, UiMesh& mesh) const = 0;
};

}  // namespace platform
