/*
 * Registers the designed part of a wave by name, with _endPoint as required; the three runtime
 * lists are not registered.
 */
#include "match/Wave.h"

#include "platform/assets/Fields.h"

namespace game {

void Wave::DescribeFields(platform::Fields<Wave>& f) {
  f.Field("_maxSpawnEnemyCount", &Wave::_maxSpawnEnemyCount)
      .Field("stillEnemies", &Wave::stillEnemies)
      .Field("waweEnemies", &Wave::waweEnemies)
      .Field("bossEnemies", &Wave::bossEnemies)
      .Required("_endPoint", &Wave::_endPoint);
}

}  // namespace game
