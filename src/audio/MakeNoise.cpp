/*
 * Plays named effects on a pool of audio sources built once in Awake. PlaySFX records the request,
 * then, if sound is on, finds the group of that name, takes a source from TakeSource and sets it
 * up afresh before playing. Each source's object name serves as its tag: PlaySFX writes the
 * effect's name there, TakeSource compares it, and Update puts the idle tag back once the source
 * falls silent.
 */
#include "audio/MakeNoise.h"
#include <nlohmann/json.hpp>

#include "platform/assets/Fields.h"

#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "meta/TraceEvents.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Trace.h"

namespace game {

void MakeNoise::Awake() {
  _draws.Seed(platform::Engine::Current().options().seed);
  if (!_sourcePrefab.valid()) return;
  platform::Transform* listener = ListenerTransform(transform());
  for (int i = 0; i < _sourceCount; ++i) {
    platform::GameObject* o = platform::Resources::Spawn(_sourcePrefab, {0, 0, 0}, platform::Identity());
    o->transform()->SetParent(listener, false);
    o->transform()->SetLocalPosition({0, 0, 0});
    o->name = kIdleTag;
    // A spawned object without an AudioSource stays out of the pool, so the pool can hold fewer
    // than _sourceCount sources.
    if (auto* source = o->GetComponent<platform::AudioSource>()) _sources.push_back(source);
  }
}

void MakeNoise::Update() {
  for (platform::AudioSource* s : _sources) {
    if (!s->isPlaying()) s->gameObject()->name = kIdleTag;
  }
}

platform::AudioSource* MakeNoise::TakeSource(const std::string& name) {
  // Sources are tried in pool order, and the first one that is idle or already playing this effect
  // wins.
  for (platform::AudioSource* s : _sources) {
    if (!s->isPlaying()) return s;
    if (s->gameObject()->name == name) {
      s->Stop();
      return s;
    }
  }
  return _sources.empty() ? nullptr : _sources.front();
}

void MakeNoise::PlaySFX(const std::string& name, float pitch) {
  _played[name] += 1;
  _lastPlayed = name;
  platform::Trace::Emit(trace::kSound, {{trace::field::kName, name}});
  const int setting = DataFunctions::ToggleSetting(Config::PP_Sound);
  if (setting == 0) return;
  for (const AudioClips& group : AudioList) {
    if (group.name != name) continue;
    platform::AudioSource* source = TakeSource(name);
    if (!source) return;
    source->gameObject()->name = name;
    // Computed anew for each effect, since the source may still carry the volume of another group
    // or one scaled by ChangeVolumeImmediate.
    source->volume = group.volume * sfxVolume * static_cast<float>(setting);
    source->loop = group.loop;
    source->pitch = pitch;
    source->PlayOneShot(group.Draw(_draws));
  }
}

void MakeNoise::ChangeVolumeImmediate() {
  const float setting = static_cast<float>(DataFunctions::ToggleSetting(Config::PP_Sound));
  // Scales what is set now: 0 silences effects in progress, 1 leaves them as they are. A source at
  // 0 gets its level back when PlaySFX next uses it.
  for (platform::AudioSource* s : _sources) s->volume *= setting;
}

void MakeNoise::DescribeFields(platform::Fields<MakeNoise>& f) {
  f.Field("_sourcePrefab", &MakeNoise::_sourcePrefab)
      .Field("_sourceCount", &MakeNoise::_sourceCount)
      .Field("AudioList", &MakeNoise::AudioList)
      .Field("sfxVolume", &MakeNoise::sfxVolume);
}

}  // namespace game
