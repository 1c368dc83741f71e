#include "meta/OnOffSetting.h"

#include "meta/DataFunctions.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace game {

void OnOffSetting::Awake() {
  if (!_image) _image = GetComponent<platform::Image>();
  _ind = DataFunctions::ToggleSetting(Key());
  ShowPicture();
}

void OnOffSetting::OnClickEvent() {
  _ind = _ind == 0 ? 1 : 0;
  DataFunctions::SaveData(Key(), _ind);
  ShowPicture();
  Changed();
}

void OnOffSetting::ShowPicture() {
  // A button without its two pictures still switches the setting.
  if (_image && _ind < static_cast<int>(_sprites.size())) _image->sprite = _sprites[static_cast<size_t>(_ind)];
}

}  // namespace game
