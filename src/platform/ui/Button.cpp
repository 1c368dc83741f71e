/*
 * Turns a pointer release into a click: the click is counted, the code handlers run, and then each
 * designer call with a target sends its message.
 */
#include "platform/ui/Button.h"

#include "platform/assets/Fields.h"

#include "platform/core/GameObject.h"

namespace platform {

void Button::DescribeFields(Fields<Button>& f) {
  f.Field("interactable", &Button::interactable).Field("calls", &Button::calls);
}

void Button::OnPointerUp(const PointerEvent&, bool over) {
  // A release off the button, or on one that is not interactable, leaves even the click count
  // unchanged.
  if (!over || !IsInteractable()) return;
  ++clicks_;
  // A handler may add handlers or switch scenes: run a copy.
  const auto handlers = onClick;
  for (const auto& h : handlers) h();
  for (const ButtonCall& c : calls) {
    if (c.target) c.target->SendMessage(c.message, c.arg);
  }
}

void ButtonCall::DescribeFields(Fields<ButtonCall>& f) {
  f.Required("target", &ButtonCall::target).Required("message", &ButtonCall::message).Field("arg", &ButtonCall::arg);
}

}  // namespace platform
