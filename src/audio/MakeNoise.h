#pragma once
// The sound-effect player: effects are asked for by name. Until the audio sources arrive,
// every effect played is written to the run trace ("sound") and counted, so that the
// fight's sounds can be followed and tested.
#include <map>
#include <string>

#include "platform/assets/Fields.h"
#include "platform/core/Behaviour.h"

namespace game {

class MakeNoise : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<MakeNoise>& f) { f.Field("sfxVolume", &MakeNoise::sfxVolume); }

  float sfxVolume = 1.0f;
  std::map<std::string, int> _played;  // how often each name was played
  std::string _lastPlayed;

  void PlaySFX(const std::string& name);
};

}  // namespace game
