/*
 * Runs the panels around a fight: the HUD, pause, defeat and victory, and the ways out to the menu
 * or another level. The numbered panels go through OpenMenu and CloseAllMenus, while the duel's
 * result panels are switched directly. Opening pause stops the engine's time and lowers the music,
 * and returning to the HUD undoes both. Video rewards take two steps: a button sets a flag and
 * asks for the ad, and FixedUpdate pays out once the ads manager reports the reward. The manager
 * found in Start supplies the level, player, sounds and music, and most calls quietly do less when
 * a partner is absent.
 */
#include "match/GamePlayMenu.h"

#include <memory>

#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "match/GamePlayManager.h"
#include "match/HUDScript.h"
#include "match/PVPOnline.h"
#include "match/UIFader.h"
#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "meta/GlobalVariables.h"
#include "meta/TraceEvents.h"
#include "platform/assets/Fields.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/PlayerControl.h"
#include "services/AdsManager.h"
#include "services/EventManager.h"
#include "services/ExitGameScr.h"
#include "services/GameAnalytics.h"

namespace game {

using platform::GameObject;

namespace {
// The scale belongs to the engine, not to the scene, so whoever leaves a paused fight has to set
// it back to 1.
void SetTimeScale(float scale) { platform::Engine::Current().time().timeScale = scale; }
}  // namespace

void GamePlayMenu::DescribeFields(platform::Fields<GamePlayMenu>& f) {
  // Buttons and scene data reach the members through these strings, so a string must stay as it is
  // even if its member is renamed. GoToMenu, RestartLevel and NextLevel lead to the wrappers
  // without arguments, as the methods of those names take an object.
  f.Field("_uIfader", &GamePlayMenu::_uIfader)
      .Field("_menus", &GamePlayMenu::_menus)
      .Field("PVPWinPanel", &GamePlayMenu::PVPWinPanel)
      .Field("PVPLosePanel", &GamePlayMenu::PVPLosePanel)
      .Field("levelText", &GamePlayMenu::levelText)
      .Field("loseLevelText", &GamePlayMenu::loseLevelText)
      .Field("winLevelText", &GamePlayMenu::winLevelText)
      .Field("HealthBarPVP", &GamePlayMenu::HealthBarPVP)
      .Message("HUDMenu", &GamePlayMenu::HUDMenu)
      .Message("PauseMenu", &GamePlayMenu::PauseMenu)
      .Message("BackMenu", &GamePlayMenu::BackMenu)
      .Message("GoToMenu", &GamePlayMenu::GoToMenuButton)
      .Message("RestartLevel", &GamePlayMenu::RestartLevelButton)
      .Message("IRestartLevel", &GamePlayMenu::IRestartLevel)
      .Message("NextLevel", &GamePlayMenu::NextLevelButton)
      .Message("QuitOffer", &GamePlayMenu::QuitOffer)
      .Message("ReviveForOrange", &GamePlayMenu::ReviveForOrange)
      .Message("WatchVideoToRevive", &GamePlayMenu::WatchVideoToRevive)
      .Message("WatchVideoToDoubleOrange", &GamePlayMenu::WatchVideoToDoubleOrange)
      .Message("RewardChecker", &GamePlayMenu::RewardChecker)
      .Message("Revive", &GamePlayMenu::Revive)
      .Message("DoubleOrange", &GamePlayMenu::DoubleOrange);
}

// ---- hooks ----

void GamePlayMenu::Awake() {
  if (_uIfader) {
    // The fader's object has to be active before the fade can show, so it is switched on first.
    _uIfader->gameObject()->SetActive(true);
    _uIfader->Fade(UIFader::FADE::FadeIn, 1.0f, 0.3f);
  }
  if (PVPWinPanel) PVPWinPanel->SetActive(false);
  if (PVPLosePanel) PVPLosePanel->SetActive(false);
  TraceButtons();
}

void GamePlayMenu::Start() {
  if (!_gamePlayManager) _gamePlayManager = platform::Objects::FindObjectOfType<GamePlayManager>();
  // The player is copied once, so the manager must have its _playerControl before this runs. If it
  // is null, the player's counters and input flags are left out for the whole match.
  if (_gamePlayManager) playerControl = _gamePlayManager->_playerControl;
  eventManager = platform::Objects::FindObjectOfType<EventManager>();
  pvpOnline = platform::Objects::FindObjectOfType<PVPOnline>();
  if (levelText) levelText->text = "Level: " + std::to_string(Level());
}

void GamePlayMenu::Update() {
  // Rewritten every frame, so the result panels show the right number whenever they open.
  const std::string label = "Level: " + std::to_string(Level());
  if (loseLevelText) loseLevelText->text = label;
  if (winLevelText) winLevelText->text = label;
  // Escape (or the gamepad's Start) pauses the fight and resumes it; a duel has no pause (its
  // controller takes the key as its leave button).
  if (Level() != DataFunctions::DuelLevel && platform::Input::GetKeyDown(platform::KeyCode::Escape)) {
    // With neither pause nor HUD open, as on a result panel, the key does nothing.
    if (MenuIsAlreadyOpen(kPause)) {
      HUDMenu();
    } else if (MenuIsAlreadyOpen(kHud)) {
      PauseMenu();
    }
  }
}

// Polls for a finished ad and pays the reward that was asked for. Clearing rewardIsOver in the
// first block keeps one ad from paying twice: if both flags are set, the revival is served and the
// doubling waits for the next ad.
void GamePlayMenu::FixedUpdate() {
  AdsManager* ads = AdsManager::instance;
  if (!ads || !_gamePlayManager) return;
  if (restartReward && ads->rewardIsOver) {
    if (eventManager) eventManager->RewardNumber();
    _gamePlayManager->RevivePlayer();
    restartReward = false;
    ads->rewardIsOver = false;
  }
  if (doubleReward && ads->rewardIsOver) {
    if (eventManager) eventManager->RewardNumber();
    _gamePlayManager->DoubleOranges();
    doubleReward = false;
    ads->rewardIsOver = false;
  }
}

// ---- panels ----

void GamePlayMenu::OpenMenu(int ind) {
  // An index out of range or an empty slot is ignored, so a scene may leave panels out.
  if (ind < 0 || static_cast<size_t>(ind) >= _menus.size() || !_menus[static_cast<size_t>(ind)]) return;
  GameObject* panel = _menus[static_cast<size_t>(ind)];
  // A panel already shown is not traced again, so the trace holds real changes only. CloseAllMenus
  // does the same for hidden ones.
  if (panel->activeSelf()) return;
  panel->SetActive(true);
  platform::Trace::Emit(trace::kPanel, {{trace::field::kName, panel->name}, {trace::field::kShown, true}});
}

void GamePlayMenu::CloseAllMenus() {
  for (GameObject* panel : _menus) {
    if (!panel || !panel->activeSelf()) continue;
    panel->SetActive(false);
    platform::Trace::Emit(trace::kPanel, {{trace::field::kName, panel->name}, {trace::field::kShown, false}});
  }
}

bool GamePlayMenu::MenuIsAlreadyOpen(int ind) const {
  return ind >= 0 && static_cast<size_t>(ind) < _menus.size() && _menus[static_cast<size_t>(ind)] &&
         _menus[static_cast<size_t>(ind)]->activeSelf();
}

// Resumes the fight from pause, and does nothing at all if the HUD is already open. The pending
// inactive call is cancelled before the flags are set, and the player then waits for input, which
// also holds back falling crates.
void GamePlayMenu::HUDMenu() {
  if (MenuIsAlreadyOpen(kHud)) return;
  Sound("Pick");
  CloseAllMenus();
  OpenMenu(kHud);
  OpenMenu(kHudCompanion);
  if (_gamePlayManager && _gamePlayManager->_hUDScript) _gamePlayManager->_hUDScript->ClearInformationInText();
  if (playerControl) {
    playerControl->CancelInactiveInvoke();
    playerControl->_inactive = true;
    playerControl->_waitForInput = true;
  }
  QuietMusic(false);
  SetTimeScale(1.0f);
}

void GamePlayMenu::PauseMenu() {
  // Once the game is over pause is refused, so it cannot cover the slow motion and delay before
  // the victory panel.
  if (MenuIsAlreadyOpen(kPause) || (_gamePlayManager && _gamePlayManager->_gameOver)) return;
  Sound("Pick");
  CloseAllMenus();
  OpenMenu(kPause);
  QuietMusic(true);
  SetTimeScale(0.0f);
}

void GamePlayMenu::GameOverMenu() {
  if (loseLevelText) loseLevelText->text = "Level: " + std::to_string(Level());
  // A defeat on the onboarding level opens no panel and counts nothing.
  if (Level() == DataFunctions::OnboardingLevel) return;
  // A duel has its own panel, counter and analytics event, and skips the ad counter and the career
  // figures below.
  if (Level() == DataFunctions::DuelLevel) {
    CloseAllMenus();
    if (PVPLosePanel) PVPLosePanel->SetActive(true);
    if (pvpOnline) pvpOnline->FillUpgradeUI();
    if (HealthBarPVP) HealthBarPVP->SetActive(false);
    if (playerControl) playerControl->NumberPVPLoseFights();
    TraceDuel(trace::duel::kLose);
    Analytics("pvp_lose");
    return;
  }
  // Stands before the counters, so a second call with the panel open does not count the defeat
  // twice.
  if (MenuIsAlreadyOpen(kGameOver)) return;
  // RewardChecker reads this later to decide what a video pays for: false means a revival, true
  // means doubled oranges.
  _isWin = false;
  if (eventManager) eventManager->InterNumber();
  CloseAllMenus();
  OpenMenu(kGameOver);
  if (playerControl) playerControl->NumberCareerLoseFights();
  Analytics("GameOver");
  Analytics("lvl_" + std::to_string(Level()) + "_lose");
  MovesMessage();
}

void GamePlayMenu::LevelCompletedMenu() {
  if (winLevelText) winLevelText->text = "Level: " + std::to_string(Level());
  if (Level() == DataFunctions::DuelLevel) {
    CloseAllMenus();
    if (PVPWinPanel) PVPWinPanel->SetActive(true);
    if (pvpOnline) pvpOnline->FillUpgradeUIWin();
    if (HealthBarPVP) HealthBarPVP->SetActive(false);
    if (playerControl) playerControl->NumberPVPWinFights();
    TraceDuel(trace::duel::kWin);
    Analytics("pvp_win");
    return;
  }
  // The same guard as in GameOverMenu: a repeated call shows no second ad and counts no second
  // win.
  if (MenuIsAlreadyOpen(kLevelCompleted)) return;
  _isWin = true;
  if (AdsManager::instance) AdsManager::instance->ShowInterstitialAd();
  if (eventManager) eventManager->InterNumber();
  CloseAllMenus();
  OpenMenu(kLevelCompleted);
  if (playerControl) playerControl->NumberCareerWinFights();
  Analytics("WIN");
  Analytics("lvl_" + std::to_string(Level()) + "_win");
  MovesMessage();
}

// ---- leaving ----

void GamePlayMenu::BackMenu() {
  // Leaving a fight this way counts as a career defeat, which GoToMenu does not do.
  if (AdsManager::instance) AdsManager::instance->ShowInterstitialAd();
  if (playerControl) playerControl->NumberCareerLoseFights();
  Invoke(kGoMenu, kGoMenuDelay, &GamePlayMenu::GoMenu);
  // The pause may have left the scale at 0, and it would carry over into the menu scene.
  SetTimeScale(1.0f);
}

void GamePlayMenu::GoToMenu(GameObject* go) {
  if (AdsManager::instance) AdsManager::instance->ShowInterstitialAd();
  _buttonClicked = go;
  SetTimeScale(1.0f);
  Invoke(kGoMenu, kGoMenuDelay, &GamePlayMenu::GoMenu);
}

void GamePlayMenu::GoToMenuButton() { GoToMenu(nullptr); }
void GamePlayMenu::RestartLevelButton() { RestartLevel(nullptr); }
void GamePlayMenu::NextLevelButton() { NextLevel(nullptr); }

void GamePlayMenu::QuitOffer() {
  Sound("Pick");
  if (ExitGameScr* offer = platform::Objects::FindObjectOfType<ExitGameScr>()) offer->OpenCloseMenu();
}

void GamePlayMenu::GoMenu() { platform::Engine::Current().scenes().LoadScene(GlobalVariables::MenuOrFirstLevel()); }

void GamePlayMenu::RestartLevel(GameObject* go) {
  _buttonClicked = go;
  RestartLevelExecute();
}

void GamePlayMenu::RestartLevelExecute() { LoadScene(kLevelScene); }

// Loads the level at once, with none of the fade, sound or waiting that RestartLevelExecute goes
// through.
void GamePlayMenu::IRestartLevel() { platform::Engine::Current().scenes().LoadScene(kLevelScene); }

void GamePlayMenu::NextLevel(GameObject* go) {
  _buttonClicked = go;
  NextLevelExecute();
}

void GamePlayMenu::NextLevelExecute() {
  Analytics("WIN: Next Level Button Choosed");
  // All levels share one scene, so the number has to be stored before the load begins: from level
  // 3 the same scene is loaded again with 4.
  GlobalVariables::_level = Level() + 1;
  LoadScene(kLevelScene);
}

void GamePlayMenu::LoadScene(const std::string& name) {
  // The two coroutines run side by side, so the fade plays while the scene is already loading.
  // Neither waits for the other.
  StartCoroutine(FadeOut());
  StartCoroutine(LoadWhenReady(name));
}

platform::Routine GamePlayMenu::FadeOut() {
  // The short wait comes before the sound and fade, and the time scale is back at 1 by the time
  // they start.
  co_await platform::WaitForSeconds(0.2f);
  SetTimeScale(1.0f);
  Sound("Pick");
  if (_uIfader) {
    _uIfader->gameObject()->SetActive(true);
    _uIfader->Fade(UIFader::FADE::FadeOut, 0.5f, 0.5f);
  }
}

// The name is taken by value because the coroutine outlives the call that started it, and a
// reference could point to a string already gone. The shared pointer likewise keeps the operation
// alive between frames.
platform::Routine GamePlayMenu::LoadWhenReady(std::string name) {
  std::shared_ptr<platform::AsyncOperation> load = platform::Engine::Current().scenes().LoadSceneAsync(name);
  while (!load->isDone) co_await platform::NextFrame();
}

// ---- rewards ----

void GamePlayMenu::ReviveForOrange() {
  if (!_gamePlayManager) return;
  GamePlayManager& m = *_gamePlayManager;
  // The balance stops at 0: 80 less a price of 50 leaves 30, while 20 leaves 0, and the player is
  // revived in both cases.
  m._totalOranges = std::max(0, m._totalOranges - m.RevivePrice());
  DataFunctions::SaveData(Config::PP_Orange_Count, m._totalOranges);
  platform::Trace::Emit(trace::kOranges,
                        {{trace::field::kCollected, m._collectedOranges}, {trace::field::kBalance, m._totalOranges}});
  m.RevivePlayer();
}

void GamePlayMenu::WatchVideoToRevive() {
  // The flag is set before the ad is shown, because FixedUpdate pays a finished ad only to a
  // request it finds marked.
  restartReward = true;
  if (AdsManager::instance) AdsManager::instance->ShowRewardedAd();
}

void GamePlayMenu::WatchVideoToDoubleOrange() {
  doubleReward = true;
  if (AdsManager::instance) AdsManager::instance->ShowRewardedAd();
}

void GamePlayMenu::RewardChecker() {
  if (_isWin) {
    WatchVideoToDoubleOrange();
  } else {
    WatchVideoToRevive();
  }
}

// Revives directly, with neither price nor ad; those belong to ReviveForOrange and
// WatchVideoToRevive.
void GamePlayMenu::Revive() {
  if (_gamePlayManager) _gamePlayManager->RevivePlayer();
}

void GamePlayMenu::DoubleOrange() {
  if (_gamePlayManager) _gamePlayManager->DoubleOranges();
}

// ---- helpers ----

int GamePlayMenu::Level() const { return _gamePlayManager ? _gamePlayManager->_currentLevel : GlobalVariables::_level; }

void GamePlayMenu::Sound(const std::string& name) const {
  if (_gamePlayManager && _gamePlayManager->_makeNoise) _gamePlayManager->_makeNoise->PlaySFX(name);
}

void GamePlayMenu::Analytics(const std::string& name) const {
  if (GameAnalytics::gameAnalytics) GameAnalytics::gameAnalytics->LogEvent(name);
}

void GamePlayMenu::MovesMessage() const {
  // Without a player there are no move counts, so no event is sent.
  if (!playerControl) return;
  const PlayerControl& p = *playerControl;
  Analytics("Punches number: " + std::to_string(p.punchesNum) + "_Kicks number: " + std::to_string(p.kicksNum) +
            "_Jump number: " + std::to_string(p.jumpNum) + "_Grabs number: " + std::to_string(p.grabsNum));
}

// A negative musicVolume_ means the music is not lowered; otherwise it holds the volume to go back
// to. With a share of 0.25, a volume of 0.8 would drop to 0.2 and return to 0.8. The sign check
// keeps a second quiet call from storing the lowered volume as the original.
void GamePlayMenu::QuietMusic(bool quiet) {
  GiveMeTheMusic* music = _gamePlayManager ? _gamePlayManager->_giveMeTheMusic : nullptr;
  if (!music || !music->_source) return;
  if (quiet && musicVolume_ < 0.0f) {
    musicVolume_ = music->_source->volume;
    music->_source->volume = musicVolume_ * kPausedMusicShare;
  } else if (!quiet && musicVolume_ >= 0.0f) {
    music->_source->volume = musicVolume_;
    musicVolume_ = -1.0f;
  }
}

void GamePlayMenu::TraceDuel(const char* what) const {
  // With no duel partner in the scene the trace carries an empty name and index -1.
  platform::Trace::Emit(trace::kDuel, {{trace::field::kWhat, what},
                                       {trace::field::kName, pvpOnline ? pvpOnline->RivalName() : std::string()},
                                       {trace::field::kIndex, pvpOnline ? pvpOnline->randomNumber : -1}});
}

void GamePlayMenu::TraceButtons() {
  // Passing true includes inactive children, so buttons on panels that are still closed are traced
  // as well.
  for (platform::Button* b : gameObject()->GetComponentsInChildren<platform::Button>(true)) {
    const std::string name = b->gameObject()->name;
    // The name is copied into the listener, so the trace shows the button's name as it was in
    // Awake, even if the object is renamed later.
    b->AddListener([name] { platform::Trace::Emit(trace::kButton, {{trace::field::kName, name}}); });
  }
}

}  // namespace game
