/*
 * Moves a keyboard focus over the pressable buttons below its object and shows it by scale. Each
 * frame Update rebuilds the list of choices, looks the focused button up in it, and then either
 * drops the focus or acts on at most one key.
 */
#include "menu/MenuFocus.h"
#include "platform/assets/Fields.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvents.h"

namespace game {

using platform::Input;
using platform::KeyCode;

void MenuFocus::DescribeFields(platform::Fields<MenuFocus>&) {}

std::vector<platform::Button*> MenuFocus::Choices() const {
  std::vector<platform::Button*> out;
  for (platform::Button* b : gameObject()->GetComponentsInChildren<platform::Button>()) {
    if (b->IsInteractable()) out.push_back(b);
  }
  return out;
}

void MenuFocus::Focus(platform::Button* button) {
  if (focused == button) return;
  // The button losing the focus goes back to scale 1, not to whatever scale it had before.
  if (focused) focused->gameObject()->transform()->SetLocalScale(platform::Vec3(1.0f));
  focused = button;
  if (focused) focused->gameObject()->transform()->SetLocalScale(platform::Vec3(kFocusedScale, kFocusedScale, 1.0f));
}

void MenuFocus::Update() {
  const std::vector<platform::Button*> choices = Choices();
  const auto at = std::find(choices.begin(), choices.end(), focused);
  if (at == choices.end()) {
    // The focused button went away (a panel switched): drop the focus until a key asks for it.
    Focus(nullptr);
    if (!choices.empty() && (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::RightArrow) ||
                             Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::LeftArrow)))
      Focus(choices.front());
    // Returning here means the key press that wakes the focus does not also move it.
    return;
  }
  const int index = static_cast<int>(at - choices.begin());
  const int count = static_cast<int>(choices.size());
  if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::RightArrow)) {
    Focus(choices[static_cast<size_t>((index + 1) % count)]);
  } else if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::LeftArrow)) {
    // Adding count before the modulo keeps the index from going negative: with 4 buttons, up from
    // 0 gives (0 + 3) % 4 = 3.
    Focus(choices[static_cast<size_t>((index + count - 1) % count)]);
  } else if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Z) || Input::GetKeyDown(KeyCode::Space)) {
    platform::UiEvents::Click(focused->gameObject());
  }
}

}  // namespace game
