/*
 * Plays named tracks on a single audio source spawned under the listener. A menu scene starts its
 * track once in Awake; in a match, Update requests the level's track every frame, and PlayMusic
 * ignores the request while the drawn clip is already playing. The level that a track should have
 * with music on is kept apart from the on/off setting, so the setting can be applied again without
 * restarting the track.
 */
#include "audio/GiveMeTheMusic.h"
#include <nlohmann/json.hpp>

#include "platform/assets/Fields.h"

#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "meta/MatchInfo.h"
#include "meta/TraceEvents.h"
#include "platform/assets/Resources.h"
#include "platform/core/Objects.h"
#include "platform/core/Trace.h"

namespace game {

void GiveMeTheMusic::Awake() {
  gamePlayManager = platform::Objects::FindObjectOfType<MatchInfo>();
  if (_sourcePrefab.valid()) {
    platform::GameObject* o = platform::Resources::Spawn(_sourcePrefab, {0, 0, 0}, platform::Identity());
    o->transform()->SetParent(ListenerTransform(transform()), false);
    o->transform()->SetLocalPosition({0, 0, 0});
    _source = o->GetComponent<platform::AudioSource>();
  }
  // Update never requests a track in the menu, so this is the only start the menu music gets here.
  if (_menu) PlayMusic("Menu");
}

void GiveMeTheMusic::PlayMusic(const std::string& name) {
  for (const AudioClips& group : AudioList) {
    if (group.name != name) continue;
    _currentClip = group.Draw();
    if (!_source) return;
    if (_source->clip == _currentClip && _source->isPlaying()) return;
    if (_current != name) platform::Trace::Emit(trace::kMusic, {{trace::field::kName, name}});
    _current = name;
    _source->Stop();
    // Kept without the on/off setting: a group volume of 0.8 with musicVolume 0.75 gives 0.6. A
    // setting of 0 then mutes the source, and a later 1 brings back 0.6.
    currentSourceVolume = group.volume * musicVolume;
    _source->loop = group.loop;
    _source->clip = _currentClip;
    _source->volume = currentSourceVolume * static_cast<float>(DataFunctions::ToggleSetting(Config::PP_Music));
    _source->Play();
  }
}

void GiveMeTheMusic::ChangeVolumeImmediate() {
  if (_source)
    _source->volume = currentSourceVolume * static_cast<float>(DataFunctions::ToggleSetting(Config::PP_Music));
}

void GiveMeTheMusic::PlayFightMusic() {
  if (_menu || !gamePlayManager) return;
  // The power-up has its own music; the level's returns when the power-up ends.
  if (gamePlayManager->PlayerPoweredUp()) return;
  const int level = gamePlayManager->CurrentLevel();
  // Levels other than 2 and 3 share the first track, so level 5 also gets "Level 1".
  PlayMusic(level == 2 ? "Level 2" : level == 3 ? "Level 3" : "Level 1");
}

void GiveMeTheMusic::DescribeFields(platform::Fields<GiveMeTheMusic>& f) {
  f.Field("_sourcePrefab", &GiveMeTheMusic::_sourcePrefab)
      .Field("AudioList", &GiveMeTheMusic::AudioList)
      .Field("_menu", &GiveMeTheMusic::_menu)
      .Field("musicVolume", &GiveMeTheMusic::musicVolume);
}

}  // namespace game
