/*
 * Decides whether a control accepts presses and which tint it shows, and has the UI system release
 * it when disabled.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiSystem.h"

namespace platform {

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // Starts at the control's own object, so a group there counts too; one refusing group is enough.
  for (const Transform* t = transform(); t; t = t->parent()) {
    if (const CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>(); g && !g->interactable) return false;
  }
  return true;
}

Color Selectable::CurrentTint(bool groupsAllow) const {
  if (!interactable || !groupsAllow) return disabledTint;
  return pressed() ? pressedTint : Color::White();
}

void Selectable::OnDisable() {
  if (auto* ui = scene()->FindSystem<UiSystem>()) ui->Release(this);
}

}  // namespace platform
