/*
 * Wires the button on the same object to a handler that deactivates the listed panels before
 * activating the chosen one, so the latest click decides what shows.
 */
#include "camera/UIShowHidePanel.h"

#include "platform/assets/Codec.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace game {

void UIShowHidePanel::DescribeFields(platform::Fields<UIShowHidePanel>& f) {
  f.Field("panels", &UIShowHidePanel::panels).Field("showIndex", &UIShowHidePanel::showIndex);
}

void UIShowHidePanel::Start() {
  b = GetComponent<platform::Button>();
  if (b) b->AddListener([this] { Show(); });
}

void UIShowHidePanel::Show() {
  for (platform::GameObject* panel : panels) {
    if (panel) panel->SetActive(false);
  }
  // An index out of range or a null entry leaves every panel hidden: with three panels, showIndex
  // 3 fails the size test.
  if (showIndex >= 0 && showIndex < static_cast<int>(panels.size()) && panels[showIndex]) {
    panels[showIndex]->SetActive(true);
  }
}

}  // namespace game
