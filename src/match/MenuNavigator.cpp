/*
 * Rebuilds the list of pressable buttons on each Update and moves one highlighted selection
 * through it by key. Choices gathers the buttons from the open panels, Update finds the current
 * selection among them, and Select moves the highlight. Because the list is fresh each frame, a
 * panel that opens or closes needs to send no notice.
 */
#include "match/MenuNavigator.h"

#include <algorithm>

#include "match/GamePlayMenu.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvents.h"

namespace game {

using platform::Input;
using platform::KeyCode;

void MenuNavigator::DescribeFields(platform::Fields<MenuNavigator>& f) { f.Field("_menu", &MenuNavigator::_menu); }

std::vector<platform::Button*> MenuNavigator::Choices() const {
  std::vector<platform::Button*> out;
  if (!_menu) return out;
  for (size_t i = 0; i < _menu->_menus.size(); ++i) {
    const int ind = static_cast<int>(i);
    // The HUD and its companion stay out, or the arrows would walk over the fight's own controls.
    if (ind == GamePlayMenu::kHud || ind == GamePlayMenu::kHudCompanion || !_menu->MenuIsAlreadyOpen(ind)) continue;
    for (platform::Button* b : _menu->_menus[i]->GetComponentsInChildren<platform::Button>()) {
      if (b->IsInteractable()) out.push_back(b);
    }
  }
  return out;
}

void MenuNavigator::Select(platform::Button* button) {
  if (selected == button) return;
  // The old button goes back to scale 1 before the new one grows, so at most one is enlarged.
  if (selected) selected->gameObject()->transform()->SetLocalScale(platform::Vec3(1.0f));
  selected = button;
  if (selected)
    selected->gameObject()->transform()->SetLocalScale(platform::Vec3(kSelectedScale, kSelectedScale, 1.0f));
}

void MenuNavigator::Update() {
  const std::vector<platform::Button*> choices = Choices();
  const auto at = std::find(choices.begin(), choices.end(), selected);
  if (at == choices.end()) {
    // The panel changed or the selection went away: start again at the first button.
    Select(choices.empty() ? nullptr : choices.front());
    // A key pressed in this frame is not acted on.
    return;
  }
  // The selection was found, so count is at least 1 and the modulo below is defined.
  const int index = static_cast<int>(at - choices.begin());
  const int count = static_cast<int>(choices.size());
  if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::RightArrow)) {
    Select(choices[static_cast<size_t>((index + 1) % count)]);
  } else if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::LeftArrow)) {
    // Adding count keeps the sum from going negative: with 3 buttons, index 0 gives (0 + 3 - 1) %
    // 3 = 2, the last.
    Select(choices[static_cast<size_t>((index + count - 1) % count)]);
  } else if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) {
    platform::UiEvents::Click(selected->gameObject());
  }
}

}  // namespace game
