#pragma once
// One blow of a held combo: the grabber's and the held fighter's clips.
#include "platform/anim/AnimationClipRef.h"
#include "platform/assets/CodecFwd.h"

namespace game {

struct GrabAnimations {
  platform::AnimationClipRef Attack;
  platform::AnimationClipRef AttackIdle;  // may be empty
  platform::AnimationClipRef Reaction;
  platform::AnimationClipRef ReactionIdle;  // may be empty
  float _animSpeed = 1.0f;
  float _hitPosition = 1.5f;

  static void DescribeFields(platform::Fields<GrabAnimations>& f);
};

}  // namespace game
