#pragma once
// A level scene whose design is placed in the scene by the test (the manager then takes it
// instead of loading a template): waves of the game's own Thug, with a player spawn point.
// Deaths are reported to the manager the way a dying fighter reports them.
#include <string>
#include <vector>

#include "match/GamePlayManager.h"
#include "match/LevelDesignScript.h"
#include "support/TestWorld.h"

namespace matchtest {

struct WavePlan {
  int placed = 1;
  int ordinary = 0;
  int bosses = 0;
  int room = 2;  // _maxSpawnEnemyCount
};

class LevelArena {
 public:
  // In a window, adverts keep their cards up until closed, as for a viewer.
  explicit LevelArena(const std::vector<WavePlan>& waves, int level = 1, uint32_t seed = 1, bool window = false);
  ~LevelArena();

  // Kills an enemy in the fight: its fighter dies and the manager hears of it.
  void Kill(game::EnemyControl* enemy);
  void KillFirstActive() { Kill(manager->_activeEnemies.front()); }
  std::vector<std::string> Sides() const;  // the "side" of every spawn, in order
  void Frames(int n) { world.Frames(n); }

  testsupport::TestWorld world;
  game::GamePlayManager* manager = nullptr;
};

}  // namespace matchtest
