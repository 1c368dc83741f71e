/*
 * Supplies the preference key and registers the fields and click message of a switch whose working
 * parts are inherited from OnOffSetting.
 */
#include "services/HapticOnOff.h"

#include "meta/Config.h"
#include "platform/assets/Fields.h"
#include "platform/ui/Image.h"

namespace game {

void HapticOnOff::DescribeFields(platform::Fields<HapticOnOff>& f) {
  f.Field("_image", &HapticOnOff::_image)
      .Field("_sprites", &HapticOnOff::_sprites)
      .Message("OnClickEvent", &HapticOnOff::OnClickEvent);
}

const std::string& HapticOnOff::Key() const { return Config::PP_Haptic; }

}  // namespace game
