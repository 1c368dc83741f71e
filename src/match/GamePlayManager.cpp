#include "match/GamePlayManager.h"
#include "platform/assets/Fields.h"

#include <algorithm>

#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "camera/CamFollow.h"
#include "camera/CamShake.h"
#include "camera/CamSlowMotionDelay.h"
#include "fighter/PowerUpScript.h"
#include "match/HUDScript.h"
#include "match/LevelDesignScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"

namespace game {

using platform::Objects;

void GamePlayManager::DescribeFields(platform::Fields<GamePlayManager>& f) {
  f.Field("_currentLevel", &GamePlayManager::_currentLevel)
      .Field("_up", &GamePlayManager::_up)
      .Field("_down", &GamePlayManager::_down)
      .Field("_left", &GamePlayManager::_left)
      .Field("_right", &GamePlayManager::_right);
}

void GamePlayManager::Awake() {
  _hUDScript = Objects::FindObjectOfType<HUDScript>();
  _powerUpScript = Objects::FindObjectOfType<PowerUpScript>();
  if (_powerUpScript) _powerUpScript->_gamePlayManager = this;
  _camFollow = Objects::FindObjectOfType<CamFollow>();
  _camShake = Objects::FindObjectOfType<CamShake>();
  _camSlowMotionDelay = Objects::FindObjectOfType<CamSlowMotionDelay>();
  _levelDesignScript = Objects::FindObjectOfType<LevelDesignScript>();
  _giveMeTheMusic = GetComponent<GiveMeTheMusic>();
  if (!_giveMeTheMusic) _giveMeTheMusic = platform::Objects::FindObjectOfType<GiveMeTheMusic>();
  _makeNoise = GetComponent<MakeNoise>();
  if (!_makeNoise) _makeNoise = platform::Objects::FindObjectOfType<MakeNoise>();
}

void GamePlayManager::PlayerDie() {
  _gameOver = true;
  if (_camFollow) _camFollow->Reset();
}

void GamePlayManager::EnemyDie(EnemyControl* enemyControl) {
  _currentEnemieCount = std::max(0, _currentEnemieCount - 1);
  _enemiesCountForBar += 1;
  if (_allEnemieCount > 0) {
    _levelCompletePercent =
        (1.0f - static_cast<float>(_currentEnemieCount) / static_cast<float>(_allEnemieCount)) * 100.0f;
  }
  if (_hUDScript) _hUDScript->LevelStatusChanger(_levelCompletePercent);
  std::erase(_activeEnemies, enemyControl);
}

}  // namespace game
