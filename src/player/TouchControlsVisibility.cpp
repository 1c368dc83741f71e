/*
 * Decides every frame whether the on-screen controls show and passes the answer to the canvas
 * group, the buttons and the joysticks collected in Awake. The saved mode is read afresh each
 * time, so a change in the settings takes effect without any message between the two components.
 * In automatic mode the last input device decides.
 */
#include "player/TouchControlsVisibility.h"

#include "platform/assets/Fields.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchJoystick.h"
#include "player/TouchControlsMode.h"

namespace game {

void TouchControlsVisibility::DescribeFields(platform::Fields<TouchControlsVisibility>&) {}

void TouchControlsVisibility::Awake() {
  _group = GetComponent<platform::CanvasGroup>();
  _buttons = gameObject()->GetComponentsInChildren<platform::TouchButton>(true);
  _joysticks = gameObject()->GetComponentsInChildren<platform::TouchJoystick>(true);
  Apply();
}

// Each frame, so that a touch or a key of this frame already shows in its picture.
void TouchControlsVisibility::Update() { Apply(); }

bool TouchControlsVisibility::ShouldShow() {
  switch (SavedTouchControlsMode()) {
    case TouchControlsMode::Always:
      return true;
    case TouchControlsMode::Never:
      return false;
    case TouchControlsMode::Automatic:
      break;
  }
  const platform::Input& input = platform::Engine::Current().input();
  switch (input.lastDevice()) {
    case platform::Input::Device::Touch:
      return true;
    case platform::Input::Device::Keys:
      return false;
    case platform::Input::Device::None:
      break;
  }
  // No input yet: the presence of a touch screen settles it.
  return input.touchScreen;
}

void TouchControlsVisibility::Apply() {
  shown = ShouldShow();
  // Without a CanvasGroup nothing can be faded out, yet the mouse flags below still follow the
  // decision.
  if (_group) {
    _group->alpha = shown ? 1.0f : 0.0f;
    // Turned off for good, they take no press at all.
    const bool live = SavedTouchControlsMode() != TouchControlsMode::Never;
    _group->interactable = live;
    _group->blocksRaycasts = live;
  }
  for (platform::TouchButton* b : _buttons) b->mouse = shown;
  for (platform::TouchJoystick* j : _joysticks) j->mouse = shown;
}

}  // namespace game
