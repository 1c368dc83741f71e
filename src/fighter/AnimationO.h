#pragma once
// A clip to put into a clip slot of the fighter's animator, with its playback speed and
// mirror flag.
#include "platform/anim/AnimationClipRef.h"
#include "platform/assets/CodecFwd.h"

namespace game {

struct AnimationO {
  platform::AnimationClipRef _animation;
  float _animationSpeed = 1.0f;
  bool _mirrorAnimation = false;

  static void DescribeFields(platform::Fields<AnimationO>& f);
};

}  // namespace game
