// The waves of a level: opening a wave, the deaths that move it on, spawning from beyond the
// view and the bosses' entrance.
#include <algorithm>

#include "camera/CamFollow.h"
#include "camera/CamSlowMotionDelay.h"
#include "enemy/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "match/GamePlayManager.h"
#include "match/HUDScript.h"
#include "match/HandPointer.h"
#include "match/LevelDesignScript.h"
#include "match/Orange.h"
#include "meta/DataFunctions.h"
#include "meta/TraceEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "player/PlayerControl.h"

namespace game {

using platform::Vec3;

// Needs a level design and an index inside its waves. Callers check for an empty list first, and
// EnemyDie raises the index only when another wave exists.
Wave& GamePlayManager::CurrentWave() const { return _levelDesignScript->_waves[static_cast<size_t>(_currentWaveInd)]; }

void GamePlayManager::SetWave() {
  if (!_levelDesignScript || _levelDesignScript->_waves.empty()) return;
  platform::Trace::Emit(trace::kWave, {{"index", _currentWaveInd}});
  // While the player is powered up the normal track is not started; the PowerUpEnded handler picks
  // the right one later. The special boss track starts regardless.
  if (specialBossScene()) {
    Music("SPBoss");
  } else if (!PlayerPoweredUp()) {
    Music("Game");
  }
  Wave& w = CurrentWave();
  // Only the placed enemies enter now. The others wait in _waveEnemies and _bossEnemies until
  // EnemyDie calls for them, so a wave relies on a death to bring them in.
  for (EnemyControl* e : w._stillEnemies) {
    if (specialBossScene()) e->_seeDistance = kPlacedSeeDistance;
    EnterFight(*e, trace::value::kPlaced);
  }
  // The camera may go no further right than the end of this wave, and the next SetWave moves that
  // limit on.
  if (_camFollow) _camFollow->_maxRight = w._endPoint;
}

// The one way into the fight for placed and spawned enemies alike. The enemy must have its
// _characterControl, which is used here unchecked. The spawn trace is written before GiveWeapon,
// so it shows the enemy as it came.
void GamePlayManager::EnterFight(EnemyControl& enemy, const char* side) {
  enemy.gameObject()->SetActive(true);
  ShowShadow(enemy, true);
  _activeEnemies.push_back(&enemy);
  const CharacterControl& c = *enemy._characterControl;
  auto kind = kinds_.find(&enemy);
  platform::Trace::Emit(trace::kSpawn, {{"obj", platform::Trace::NameOf(enemy.gameObject())},
                                        {"kind", kind == kinds_.end() ? "" : kind->second},
                                        {"boss", enemy._boss},
                                        {"side", side},
                                        {"z", c._myTransform->position().z},
                                        {"health", c._maximumHealth},
                                        {"punch", enemy._punchPower},
                                        {"kick", enemy._kickPower},
                                        {"technique", enemy._weaponTecnique},
                                        {"oranges", enemy._orangeCount}});
  // The duel's rival bar follows whoever is hurt last: a fresh rival starts it full.
  if (_currentLevel == DataFunctions::DuelLevel && _hUDScript) {
    _hUDScript->EnemyStatusChanger(c._maximumHealth, c._currentHealth, enemy.DisplayName(), enemy.gameObject());
  }
  if (!(enemy._boss && _spawnSameTime)) GiveWeapon(&enemy);  // the boss group comes as it is
}

void GamePlayManager::DropOranges(const EnemyControl& enemy) {
  const Vec3 at = enemy._characterControl ? enemy._characterControl->_myTransform->position() : Vec3(0.0f);
  for (int value : enemy._orangeCounts) {
    Orange* orange = TakeOrange();
    // An empty pool ends the drop, and the remaining values are lost.
    if (!orange) return;
    orange->Spawn(at);
    orange->_orangeCount = value;
  }
}

// Pays out the oranges, updates the counts and then takes at most one step of the wave: more wave
// enemies, then the bosses, then the next wave, then victory. A null enemy still counts as a death
// but drops nothing.
void GamePlayManager::EnemyDie(EnemyControl* enemyControl) {
  if (enemyControl) {
    DropOranges(*enemyControl);
    platform::Trace::Emit(trace::kDeath, {{"obj", platform::Trace::NameOf(enemyControl->gameObject())}});
  }
  // Held at 0, so extra deaths cannot push the percent above 100. With 10 enemies in all and 3
  // left, the level stands at 70 percent.
  _currentEnemieCount = std::max(0, _currentEnemieCount - 1);
  _enemiesCountForBar += 1;
  if (_allEnemieCount > 0) {
    _levelCompletePercent =
        (1.0f - static_cast<float>(_currentEnemieCount) / static_cast<float>(_allEnemieCount)) * 100.0f;
    platform::Trace::Emit(trace::kPercent, {{"value", _levelCompletePercent}});
  }
  if (_hUDScript) _hUDScript->LevelStatusChanger(_levelCompletePercent);
  // Must come before the wave logic below: SpawnEnemy works out its free room from this list, and
  // the bosses and the next wave wait for it to be empty.
  std::erase(_activeEnemies, enemyControl);
  if (enemyControl) ShowShadow(*enemyControl, false);
  if (!_playsLevel || !_levelDesignScript || _levelDesignScript->_waves.empty()) return;

  Wave& w = CurrentWave();
  std::erase(w._stillEnemies, enemyControl);
  if (!w._stillEnemies.empty()) return;  // the placed enemies must all be beaten first
  // Reinforcements come while others are still fighting, whereas the bosses below wait until the
  // last active enemy is down.
  if (!w._waveEnemies.empty()) {
    _bossInTheScene = _spawnSameTime = false;
    _randomSpawnOffset = {2.0f, 5.0f};
    SpawnEnemy(w._waveEnemies);
    return;
  }
  if (!_activeEnemies.empty()) return;
  if (!w._bossEnemies.empty()) {
    // The flag is still false when the first boss group is called, so the music is scheduled once
    // and not again for a group that follows while it is set.
    if (!_bossInTheScene) Invoke(kBossMusic, kBossMusicDelay, &GamePlayManager::BossMusic);
    _bossInTheScene = _spawnSameTime = true;
    _randomSpawnOffset = {7.0f, 10.0f};
    SpawnEnemy(w._bossEnemies);
    return;
  }
  if (static_cast<size_t>(_currentWaveInd) + 1 < _levelDesignScript->_waves.size()) {
    _prewiusWaveEndPoint = w._endPoint;
    if (_handPointer) {
      _handPointer->_isHandActive = true;
      _handPointer->_timeForStart = platform::Time::time() + _handPointer->_startDelay;
    }
    _checkPlayerInWave = true;
    _currentWaveInd += 1;
    SetWave();
    return;
  }
  // The last wave is cleared: the level is won.
  _gameOver = true;
  if (_camFollow) _camFollow->Reset();
  if (_camSlowMotionDelay) _camSlowMotionDelay->StartSlowMotionDelay(kLevelWonSlowMotion);
  // Clears a call already waiting under this name, so the level is completed only once.
  CancelInvoke(kLevelCompLeted);
  Invoke(kLevelCompLeted, kLevelWonDelay, &GamePlayManager::LevelCompLeted);
}

void GamePlayManager::SpawnEnemy(std::vector<EnemyControl*>& enemyControls) {
  int n = static_cast<int>(enemyControls.size());
  if (!_spawnSameTime) {
    // With a maximum of 3 and one enemy active, room is 3 and the roll gives 1 or 2, so at most 3
    // are active afterwards. Room 1 is handled apart, because a range from 1 to 1 holds no number.
    const int room = CurrentWave()._maxSpawnEnemyCount + 1 - static_cast<int>(_activeEnemies.size());
    if (room <= 0) return;
    n = std::min(room == 1 ? 1 : platform::Random::Range(1, room), n);
  }
  for (int i = 0; i < n; ++i) {
    const size_t pick = static_cast<size_t>(platform::Random::Range(0, static_cast<int>(enemyControls.size())));
    EnemyControl* e = enemyControls[pick];
    const bool fromLeft = !_spawnLeft;  // the side before FindEnemySpawnPoint flips it
    e->_characterControl->_myTransform->SetPosition(FindEnemySpawnPoint());
    e->_seeDistance = kSpawnedSeeDistance;
    // The list belongs to the wave itself, so erasing here is what tells the next EnemyDie how
    // many are still to come.
    enemyControls.erase(enemyControls.begin() + static_cast<std::ptrdiff_t>(pick));
    EnterFight(*e, fromLeft ? trace::value::kLeft : trace::value::kRight);
  }
}

// Each call switches sides, and _spawnLeft true means this spawn comes from the right. With _right
// at 10 and an offset of 3 the enemy starts at z = 13, level with the player in x and y. A player
// fighter must exist.
Vec3 GamePlayManager::FindEnemySpawnPoint() {
  const float offset = platform::Random::Range(_randomSpawnOffset.x, _randomSpawnOffset.y);
  const bool before = _spawnLeft;
  _spawnLeft = !_spawnLeft;
  const float z = before ? _right + offset : _left - offset;
  const Vec3 player = PlayerFighter()->_myTransform->position();
  return {player.x, player.y, z};
}

void GamePlayManager::BossMusic() {
  if (_camFollow) _camFollow->BossEffect();
  // The camera effect always plays, but a powered-up player keeps the current track, and the
  // PowerUpEnded handler brings in the boss track later.
  if (!PlayerPoweredUp()) Music("Boss");
}

}  // namespace game
