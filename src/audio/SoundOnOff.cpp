#include "audio/SoundOnOff.h"

#include "audio/MakeNoise.h"
#include "meta/Config.h"
#include "platform/assets/Fields.h"
#include "platform/core/Objects.h"
#include "platform/ui/Image.h"

namespace game {

void SoundOnOff::DescribeFields(platform::Fields<SoundOnOff>& f) {
  f.Field("_image", &SoundOnOff::_image)
      .Field("_sprites", &SoundOnOff::_sprites)
      .Message("OnClickEvent", &SoundOnOff::OnClickEvent);
}

const std::string& SoundOnOff::Key() const { return Config::PP_Sound; }

void SoundOnOff::Changed() {
  // A settings panel shown without the sound players has nothing to re-apply.
  MakeNoise* noise = platform::Objects::FindObjectOfType<MakeNoise>();
  if (!noise) return;
  noise->ChangeVolumeImmediate();
  noise->PlaySFX("CharSelect");
}

}  // namespace game
