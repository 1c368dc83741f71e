/*
 * Cycles the saved touch-control mode from a button. Awake reads the stored mode and sets the
 * label; each click then advances _mode, saves it and sets the label again, so field, store and
 * text move together.
 */
#include "player/TouchControlsOption.h"

#include "audio/MakeNoise.h"
#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/ui/Text.h"
#include "player/TouchControlsMode.h"

namespace game {

void TouchControlsOption::DescribeFields(platform::Fields<TouchControlsOption>& f) {
  f.Field("_texts", &TouchControlsOption::_texts).Message("OnClickEvent", &TouchControlsOption::OnClickEvent);
}

void TouchControlsOption::Awake() {
  _label = gameObject()->GetComponentInChildren<platform::Text>(true);
  _mode = static_cast<int>(SavedTouchControlsMode());
  ShowLabel();
}

void TouchControlsOption::OnClickEvent() {
  // From 2 (never) the step gives 3 % 3 = 0, automatic again.
  _mode = (_mode + 1) % kTouchControlsModes;
  DataFunctions::SaveData(Config::PP_TouchControls, _mode);
  ShowLabel();
  if (MakeNoise* noise = platform::Objects::FindObjectOfType<MakeNoise>()) noise->PlaySFX("CharSelect");
}

void TouchControlsOption::ShowLabel() {
  // A mode without a label in the list leaves the old text standing.
  if (_label && _mode < static_cast<int>(_texts.size())) _label->text = _texts[static_cast<size_t>(_mode)];
}

}  // namespace game
