/*
 * Draws one clip of a group at random, and finds the transform that sound sources should sit on.
 */
#include "audio/AudioClips.h"

#include "platform/assets/Fields.h"

#include "platform/core/Objects.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"

namespace game {

const platform::AudioClip* AudioClips::Draw() const {
  if (clip.empty()) return nullptr;
  // The upper end is exclusive: three clips give index 0, 1 or 2.
  return clip[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(clip.size())))];
}

const platform::AudioClip* AudioClips::Draw(platform::RandomGenerator& random) const {
  if (clip.empty()) return nullptr;
  // Drawing from the caller's generator leaves the engine's own random sequence as it was.
  return clip[static_cast<size_t>(random.Range(0, static_cast<int>(clip.size())))];
}

platform::Transform* ListenerTransform(platform::Transform* fallback) {
  // The tagged object wins even if it has no Camera; any camera in the scene comes next, then the
  // fallback.
  if (platform::GameObject* tagged = platform::Objects::FindWithTag("MainCamera")) return tagged->transform();
  if (auto* camera = platform::Objects::FindObjectOfType<platform::Camera>()) return camera->transform();
  return fallback;
}

void AudioClips::DescribeFields(platform::Fields<AudioClips>& f) {
  f.Required("name", &AudioClips::name)
      .Field("volume", &AudioClips::volume)
      .Field("loop", &AudioClips::loop)
      .Required("clip", &AudioClips::clip);
}

}  // namespace game
