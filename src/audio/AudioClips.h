#pragma once
// A named group of clips: callers ask for the name, one clip of the group is drawn per play.
#include <string>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace game {

struct AudioClips {
  std::string name;
  float volume = 1.0f;
  bool loop = false;
  std::vector<const platform::AudioClip*> clip;

  static void DescribeFields(platform::Fields<AudioClips>& f);
  // One clip drawn uniformly with the engine's random numbers; null for an empty group.
  const platform::AudioClip* Draw() const;
  // The same from a generator of the caller's own.
  const platform::AudioClip* Draw(platform::RandomGenerator& random) const;
};

// The object every pooled source sits on: the main camera's, so sounds are heard at the
// listener; the given fallback when the scene has no camera.
platform::Transform* ListenerTransform(platform::Transform* fallback);

}  // namespace game
