#include "platform/ui/TouchButton.h"
#include "platform/assets/Fields.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCodeCodec.h"
#include "platform/ui/UiEvents.h"

namespace platform {

void TouchButton::DescribeFields(Fields<TouchButton>& f) {
  f.Field("key", &TouchButton::key).Field("interactable", &TouchButton::interactable);
}

void TouchButton::Write(bool held) { scene()->engine().input().SetKey(kSource, key, held); }

void TouchButton::OnPointerDown(const PointerEvent& e) {
  if (mouse || e.pointerId != UiEvents::kMouse) Write(true);
}

// A release anywhere lets go: sliding off a button does not leave its key stuck.
void TouchButton::OnPointerUp(const PointerEvent&, bool) {
  if (!pressed()) Write(false);
}

void TouchButton::OnDisable() {
  if (pressed()) Write(false);
  Selectable::OnDisable();
}

}  // namespace platform
