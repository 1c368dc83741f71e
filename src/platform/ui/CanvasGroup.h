#pragma once
// Fades and locks a whole branch of UI: its alpha multiplies the opacity of every graphic below
// it; with interactable off no control below it takes presses; with blocksRaycasts off its
// graphics let pointers through to what is underneath. Groups nest (values multiply / all
// must allow). Animated alpha (UI clips) writes `alpha`.
//
// Template fields: "alpha", "interactable", "blocksRaycasts".
#include "platform/anim/Animator.h"
#include "platform/assets/CodecFwd.h"
#include "platform/core/Component.h"

namespace platform {

class CanvasGroup : public Component, public AlphaReceiver {
 public:
  static void DescribeFields(Fields<CanvasGroup>& f);

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  void SetAnimatedAlpha(float a) override { alpha = a; }
};

}  // namespace platform
