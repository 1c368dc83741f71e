/*
 * Binds a spawn entry's data keys: the enemy template is required, the position optional.
 */
#include "enemy/StillEnemy.h"

#include "platform/assets/Fields.h"

namespace game {

void StillEnemy::DescribeFields(platform::Fields<StillEnemy>& f) {
  f.Required("_enemy", &StillEnemy::_enemy).Field("_position", &StillEnemy::_position);
}

}  // namespace game
