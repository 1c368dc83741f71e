// The end of the match and what leads to it: the health watch and its restore offer, the
// player's death, game over, revive and level completed.
#include "audio/MakeNoise.h"
#include "camera/CamFollow.h"
#include "fighter/CharacterControl.h"
#include "match/GameOverScript.h"
#include "match/GamePlayManager.h"
#include "match/GamePlayMenu.h"
#include "match/LevelCompletedScript.h"
#include "match/LevelDesignScript.h"
#include "match/PowerUpScript.h"
#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "meta/TraceEvents.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/PlayerControl.h"

namespace game {

using platform::PlayerPrefs;

namespace {

// Changes the engine's one shared time scale, so a pause made with 0 lasts until something sets
// the scale again.
void SetTimeScale(float scale) { platform::Engine::Current().time().timeScale = scale; }

}  // namespace

// ---- health watch ----

void GamePlayManager::Health() {
  // The player must be set up before this call, because its fighter is dereferenced unchecked.
  const CharacterControl& player = *PlayerFighter();
  playerMinimumHealth = player._maximumHealth / 3.0f;
  // The threshold itself counts: with a maximum of 90, health of 30 sets the flag. Healing back
  // above it does not clear the flag here.
  if (playerMinimumHealth >= player._currentHealth) thirtyPercentHealth = true;
  RestoreHealthReward();
  // Runs after the offer, which may just have shown the button, so that a dead player is left
  // without it.
  if (player._currentHealth <= 0.0f) ShowPanel(kHealthRestoreButton, false);
}

void GamePlayManager::RestoreHealthReward() {
  const bool lessonOrDuel =
      _currentLevel == DataFunctions::OnboardingLevel || _currentLevel == DataFunctions::DuelLevel;
  // isCancel starts true and turns false once the panel is cancelled, so from then on this call no
  // longer brings the button up.
  if (thirtyPercentHealth && isCancel && !lessonOrDuel) ShowPanel(kHealthRestoreButton, true);
}

void GamePlayManager::RestoreBHutton() {
  ShowPanel(kHealthRestorePanel, true);
  ShowPanel(kHealthRestoreButton, true);
  // The fight stands still behind the panel until RestorePanelCancelBtn sets the scale back to 1.
  SetTimeScale(0.0f);
}

void GamePlayManager::RestorePanelCancelBtn() {
  ShowPanel(kHealthRestorePanel, false);
  // A player still low keeps the button and can reopen the panel.
  if (PlayerFighter()->_currentHealth > playerMinimumHealth) ShowPanel(kHealthRestoreButton, false);
  isCancel = false;
  SetTimeScale(1.0f);
}

// ---- player death and game over ----

void GamePlayManager::PlayerDie() {
  // Set at once, while the game over itself follows 2.5 seconds later.
  _gameOver = true;
  if (_camFollow) _camFollow->Reset();
  if (!_playsLevel) return;  // the sandbox keeps no score to end
  // A repeated death report restarts the delay instead of queuing a second GameOver.
  CancelInvoke(kGameOver);
  Invoke(kGameOver, kPlayerDieDelay, &GamePlayManager::GameOver);
}

void GamePlayManager::GameOver() {
  DataFunctions::SaveData(Config::PP_Orange_Count, _totalOranges);
  if (_gameOverScript) {
    // The revive price is half the level's oranges in whole numbers: 15 oranges give 7.
    _gameOverScript->FillValues(_levelCompletePercent, _collectedOranges, _totalOranges, _secondChanceUsed,
                                RevivePrice());
  }
  if (_gamePlayMenu) {
    _gamePlayMenu->GameOverMenu();
  } else {
    TraceEndPanel();
  }
  if (_powerUpScript) _powerUpScript->ResetUI();
  EndScreenEffects();
  Music("GameOver");
  CancelInvoke(kDropCrate);
  EndMatch(trace::value::kGameOver);
}

// Without a menu the panel the match would open is traced with what it would show.
void GamePlayManager::TraceEndPanel() {
  platform::Trace::Emit(trace::kPanel, {{"name", kGameOverPanel},
                                        {"shown", true},
                                        {"percent", _levelCompletePercent},
                                        {"oranges", _totalOranges},
                                        {"secondChanceUsed", _secondChanceUsed},
                                        {"revivePrice", RevivePrice()}});
  // Written directly because the panel event has just been emitted with its values. The entry lets
  // RevivePlayer hide the panel through ShowPanel.
  panels_[kGameOverPanel] = true;
}

// Takes back what GameOver did: the panel closes, the result empties, and the crate drops and
// music that it stopped or replaced start again.
void GamePlayManager::RevivePlayer() {
  _gameOver = false;
  _secondChanceUsed = true;
  _playerControl->Reset();
  if (_gamePlayMenu) {
    _gamePlayMenu->HUDMenu();
  } else {
    ShowPanel(kGameOverPanel, false);
  }
  result_.clear();
  StartCrateDrops();
  // Tested before the boss flag, so a special-boss level keeps its own music and leaves the camera
  // as it is.
  if (specialBossScene()) {
    Music("SPBoss");
  } else if (_bossInTheScene) {
    if (_camFollow) _camFollow->BossEffect();
    Music("Boss");
  } else {
    if (_camFollow) _camFollow->Reset();
    Music("Game");
  }
}

// ---- level completed ----

bool GamePlayManager::ReviewDue(int playTime) { return playTime >= 1 && playTime <= 13 && playTime % 2 == 1; }

void GamePlayManager::LevelCompLeted() {
  DataFunctions::SaveData(Config::PP_Orange_Count, _totalOranges);
  if (_levelCompletedScript) _levelCompletedScript->ValueFiller(_collectedOranges, 0, _totalOranges);
  if (!_gamePlayMenu) {
    platform::Trace::Emit(
        trace::kPanel,
        {{"name", kLevelCompletedPanel}, {"shown", true}, {"collected", _collectedOranges}, {"videoBonus", 0}});
    panels_[kLevelCompletedPanel] = true;
  }
  if (_powerUpScript) _powerUpScript->ResetUI();
  EndScreenEffects();
  Music("GameOver");
  CancelInvoke(kDropCrate);
  // p is the count before this completion, and the review check uses it, not the new count. A
  // stored 0 opens nothing, 1 opens the panel on the second completion, 2 does not, and 13 is the
  // last that does.
  const int p = PlayerPrefs::GetInt(kPlayTime, 0);
  playtime = DataFunctions::AddToCount(p, 1);
  if (ReviewDue(p)) ShowPanel(kReviewPanel, true);
  PlayerPrefs::SetInt(kPlayTime, playtime);
  PlayerPrefs::Save();
  // A duel is not recorded as a won level and unlocks nothing, yet its menu and result still
  // follow.
  if (_currentLevel != DataFunctions::DuelLevel) {
    _levelCompleted = true;
    DataFunctions::RecordLevelWon(DataFunctions::Difficulty(), _currentLevel);
    if (_levelCompletedScript) _levelCompletedScript->CheckNextLevelAvailability(_currentLevel);
  }
  if (_gamePlayMenu) _gamePlayMenu->LevelCompletedMenu();
  EndMatch(trace::value::kCompleted);
}

// Both endings finish here, and the stored result stays readable through result() until a revive
// clears it.
void GamePlayManager::EndMatch(const char* result) {
  result_ = result;
  platform::Trace::Emit(trace::kMatch, {{"result", result},
                                        {"level", _currentLevel},
                                        {"percent", _levelCompletePercent},
                                        {"oranges", _collectedOranges}});
}

}  // namespace game
