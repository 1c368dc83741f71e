#pragma once
// A UI control that takes pointer presses (Button, InputField, the touch controls). A press goes
// to the control on the topmost graphic under the pointer, or on its nearest ancestor; the
// control receives it only while it is interactable and every canvas group above allows it.
// The pointer stays with the control until it is released, wherever it moves.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/PointerEvent.h"

namespace platform {

class Selectable : public Component {
 public:
  bool interactable = true;
  Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledTint{0.7f, 0.7f, 0.7f, 0.55f};

  // interactable, enabled and active, and allowed by its canvas groups.
  bool IsInteractable() const;
  bool pressed() const { return presses_ > 0; }
  // The tint a graphic on this object is drawn with.
  Color CurrentTint(bool groupsAllow) const;

  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerDrag(const PointerEvent&) {}
  // `over`: the pointer is still over this control.
  virtual void OnPointerUp(const PointerEvent&, bool over) {}

  void OnDisable() override;

 private:
  friend class UiSystem;
  int presses_ = 0;
};

}  // namespace platform
