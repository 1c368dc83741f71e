#pragma once
// One wave of a level design: enemies placed at fixed spots, ordinary enemies that come in
// from beyond the view while the fight goes on, and bosses that arrive together at the end.
// The three runtime lists are filled by the level set-up and emptied as the wave is played.
#include <vector>

#include "enemy/StillEnemy.h"
#include "platform/assets/CodecFwd.h"
#include "platform/assets/Prefab.h"

namespace game {

class EnemyControl;

struct Wave {
  int _maxSpawnEnemyCount = 2;
  std::vector<StillEnemy> stillEnemies;
  std::vector<platform::Prefab> waweEnemies;
  std::vector<platform::Prefab> bossEnemies;
  std::vector<EnemyControl*> _stillEnemies;  // placed enemies not yet beaten
  std::vector<EnemyControl*> _waveEnemies;   // ordinary enemies not yet spawned
  std::vector<EnemyControl*> _bossEnemies;   // bosses not yet spawned
  float _endPoint = 0.0f;                    // z up to which the camera may scroll

  static void DescribeFields(platform::Fields<Wave>& f);
};

}  // namespace game
