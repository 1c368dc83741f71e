/*
 * Flips a saved two-way setting from a button and keeps its label in step. Awake loads the choice,
 * OnClickEvent changes and saves it, and both finish in ShowLabel. JoystickSetup reads the same
 * key when enabled.
 */
#include "player/DynmJoyOnOff.h"
#include "platform/assets/Fields.h"

#include "audio/MakeNoise.h"
#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/ui/Text.h"

namespace game {

void DynmJoyOnOff::DescribeFields(platform::Fields<DynmJoyOnOff>& f) {
  f.Field("_textsForJoysticks", &DynmJoyOnOff::_textsForJoysticks).Message("OnClickEvent", &DynmJoyOnOff::OnClickEvent);
}

void DynmJoyOnOff::Awake() {
  _joystickText = gameObject()->GetComponentInChildren<platform::Text>(true);
  _id = DataFunctions::ToggleSetting(Config::PP_DynmJoy);
  ShowLabel();
}

void DynmJoyOnOff::OnClickEvent() {
  // Anything other than 0 goes back to 0, so an odd stored value is put right by one click.
  _id = _id == 0 ? 1 : 0;
  DataFunctions::SaveData(Config::PP_DynmJoy, _id);
  ShowLabel();
  // A settings panel without a sound player stays silent.
  if (MakeNoise* noise = platform::Objects::FindObjectOfType<MakeNoise>()) noise->PlaySFX("CharSelect");
}

void DynmJoyOnOff::ShowLabel() {
  // A template with fewer labels shows no label rather than crash.
  shownText = _id >= 0 && _id < static_cast<int>(_textsForJoysticks.size())
                  ? _textsForJoysticks[static_cast<size_t>(_id)]
                  : std::string();
  // shownText is set even when there is no Text to show it.
  if (_joystickText) _joystickText->text = shownText;
}

}  // namespace game
