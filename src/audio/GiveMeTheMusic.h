#pragma once
// The music player: one track at a time, asked for by name. Until the audio sources
// arrive, the track switches are written to the run trace ("music").
#include <string>

#include "platform/assets/Fields.h"
#include "platform/core/Behaviour.h"

namespace game {

class GiveMeTheMusic : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<GiveMeTheMusic>& f) {
    f.Field("_menu", &GiveMeTheMusic::_menu).Field("musicVolume", &GiveMeTheMusic::musicVolume);
  }

  bool _menu = false;  // true in the main-menu scene
  float musicVolume = 0.75f;
  std::string _current;  // name of the track playing now

  void PlayMusic(const std::string& name);
};

}  // namespace game
