/*
 * Hides the boss bar at the start and polls the manager each frame until a boss is in the fight.
 */
#include "match/BossChecker.h"

#include "match/GamePlayManager.h"
#include "platform/assets/Fields.h"
#include "platform/assets/ObjectRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"

namespace game {

void BossChecker::DescribeFields(platform::Fields<BossChecker>& f) {
  f.Field("_bossHealthBar", &BossChecker::_bossHealthBar);
}

void BossChecker::Start() {
  _gamePlayManager = platform::Objects::FindObjectOfType<GamePlayManager>();
  if (_bossHealthBar) _bossHealthBar->SetActive(false);
}

void BossChecker::Update() {
  // Nothing here switches the bar off again; while the flag stays set, later frames repeat the
  // same call.
  if (_gamePlayManager && _gamePlayManager->_bossInTheScene && _bossHealthBar) _bossHealthBar->SetActive(true);
}

}  // namespace game
