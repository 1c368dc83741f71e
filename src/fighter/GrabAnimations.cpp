/*
 * Binds the data names of a blow to its members: both main clips are required, while the idle
 * clips, speed and hit position may be left out.
 */
#include "fighter/GrabAnimations.h"
#include "fighter/DataAssetCodec.h"

#include "platform/assets/Fields.h"

namespace game {

void GrabAnimations::DescribeFields(platform::Fields<GrabAnimations>& f) {
  f.Required("Attack", &GrabAnimations::Attack)
      .Field("AttackIdle", &GrabAnimations::AttackIdle)
      .Required("Reaction", &GrabAnimations::Reaction)
      .Field("ReactionIdle", &GrabAnimations::ReactionIdle)
      .Field("_animSpeed", &GrabAnimations::_animSpeed)
      .Field("_hitPosition", &GrabAnimations::_hitPosition);
}

}  // namespace game
