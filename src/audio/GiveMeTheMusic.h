#pragma once
// The music player: one track at a time on one source at the listener, asked for by name.
// Asking for the clip that already plays changes nothing. Track switches are also written
// to the run trace ("music").
#include <string>
#include <vector>

#include "audio/AudioClips.h"
#include "platform/assets/CodecFwd.h"
#include "platform/assets/Prefab.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

namespace game {

class MatchInfo;

class GiveMeTheMusic : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<GiveMeTheMusic>& f);

  platform::Prefab _sourcePrefab;
  platform::AudioSource* _source = nullptr;
  std::vector<AudioClips> AudioList;
  float musicVolume = 0.75f;
  float currentSourceVolume = 0.0f;
  const platform::AudioClip* _currentClip = nullptr;
  bool _menu = false;  // true in the main-menu scene
  MatchInfo* gamePlayManager = nullptr;
  std::string _current;  // name of the track asked for last

  void Awake() override;
  void Update() override { PlayFightMusic(); }
  void PlayMusic(const std::string& name);
  void ChangeVolumeImmediate();
  // The per-frame level-music request of a match.
  void PlayFightMusic();
};

}  // namespace game
