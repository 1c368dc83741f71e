/*
 * Binds a clip slot entry's data keys; only the clip is required, and speed and mirroring may be
 * omitted.
 */
#include "fighter/AnimationO.h"
#include "fighter/DataAssetCodec.h"

#include "platform/assets/Fields.h"

namespace game {

void AnimationO::DescribeFields(platform::Fields<AnimationO>& f) {
  f.Required("_animation", &AnimationO::_animation)
      .Field("_animationSpeed", &AnimationO::_animationSpeed)
      .Field("_mirrorAnimation", &AnimationO::_mirrorAnimation);
}

}  // namespace game
