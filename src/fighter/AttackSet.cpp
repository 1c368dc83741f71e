/*
 * Maps an attack set's asset keys to its members; only the attack list is mandatory.
 */
#include "fighter/AttackSet.h"
#include "fighter/DataAssetCodec.h"

#include "platform/assets/Fields.h"

namespace game {

void AttackSet::DescribeFields(platform::Fields<AttackSet>& f) {
  f.Field("_comboStyle", &AttackSet::_comboStyle).Required("_attacks", &AttackSet::_attacks);
}

}  // namespace game
