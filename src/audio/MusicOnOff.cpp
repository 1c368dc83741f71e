/*
 * Ties an on/off setting to the music: Key must name the same setting that GiveMeTheMusic reads
 * for its volume, because Changed only tells that player to read it again.
 */
#include "audio/MusicOnOff.h"

#include "audio/GiveMeTheMusic.h"
#include "meta/Config.h"
#include "platform/assets/Fields.h"
#include "platform/core/Objects.h"
#include "platform/ui/Image.h"

namespace game {

void MusicOnOff::DescribeFields(platform::Fields<MusicOnOff>& f) {
  f.Field("_image", &MusicOnOff::_image)
      .Field("_sprites", &MusicOnOff::_sprites)
      .Message("OnClickEvent", &MusicOnOff::OnClickEvent);
}

const std::string& MusicOnOff::Key() const { return Config::PP_Music; }

void MusicOnOff::Changed() {
  // A scene without a music player has nothing to update.
  if (GiveMeTheMusic* music = platform::Objects::FindObjectOfType<GiveMeTheMusic>()) music->ChangeVolumeImmediate();
}

}  // namespace game
