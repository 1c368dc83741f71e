/*
 * Binds an attack's data keys to its fields. The attack, its type and the collision size must be
 * present; direction, hit position, both flags and custom reactions are optional.
 */
#include "fighter/AttackO.h"
#include "fighter/DataAssetCodec.h"

#include "platform/assets/Fields.h"

namespace game {

void AttackO::DescribeFields(platform::Fields<AttackO>& f) {
  f.Required("Attack", &AttackO::Attack)
      .Required("_attackType", &AttackO::_attackType)
      .Field("_attackDirection", &AttackO::_attackDirection)
      .Field("_hitPosition", &AttackO::_hitPosition)
      .Field("_poweredAttack", &AttackO::_poweredAttack)
      .Field("_knockDown", &AttackO::_knockDown)
      .Required("CollSize", &AttackO::CollSize)
      .Field("_customReactions", &AttackO::_customReactions);
}

}  // namespace game
