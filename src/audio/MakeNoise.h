#pragma once
// The sound-effect player: effects are asked for by name and played on a small pool of
// audio sources at the listener. A repeated effect restarts on its own source instead of
// stacking; a full pool takes its first source. A fighter's voice may ask for its own pitch
// (the playback speed of the source it plays on). Every effect asked for is also written to
// the run trace ("sound") and counted, whether or not it is heard.
//
// Effects draw their clips from a generator of their own (seeded like the engine's), so that
// turning sound on or off never changes what happens in a fight.
#include <map>
#include <string>
#include <vector>

#include "audio/AudioClips.h"
#include "platform/assets/CodecFwd.h"
#include "platform/assets/Prefab.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Random.h"

namespace game {

class MakeNoise : public platform::Behaviour {
 public:
  static constexpr const char* kIdleTag = "Audio";

  static void DescribeFields(platform::Fields<MakeNoise>& f);

  platform::Prefab _sourcePrefab;
  std::vector<platform::AudioSource*> _sources;
  int _sourceCount = 10;
  std::vector<AudioClips> AudioList;
  float sfxVolume = 1.0f;

  std::map<std::string, int> _played;  // how often each name was asked for
  std::string _lastPlayed;
  platform::RandomGenerator _draws;

  void Awake() override;
  void Update() override;
  void PlaySFX(const std::string& name, float pitch = 1.0f);
  void ChangeVolumeImmediate();

 private:
  platform::AudioSource* TakeSource(const std::string& name);
};

}  // namespace game
