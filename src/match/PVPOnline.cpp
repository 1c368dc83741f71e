#include "match/PVPOnline.h"

#include <cstdio>

#include "match/GamePlayManager.h"
#include "match/GamePlayMenu.h"
#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "meta/GlobalVariables.h"
#include "meta/TraceEvents.h"
#include "platform/assets/Fields.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerControl.h"
#include "services/AdsManager.h"
#include "services/GameAnalytics.h"

namespace game {

using platform::GameObject;

namespace {
void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
void ShowOnly(const std::vector<GameObject*>& list, int shown) {
  for (size_t i = 0; i < list.size(); ++i) Show(list[i], static_cast<int>(i) == shown);
}
void Put(platform::Text* t, const std::string& s) {
  if (t) t->text = s;
}
void Fill(platform::Image* i, float amount) {
  if (i) i->fillAmount = amount;
}
void AskInterstitial() {
  if (AdsManager::instance) AdsManager::instance->ShowInterstitialAd();
}
}  // namespace

void PVPOnline::DescribeFields(platform::Fields<PVPOnline>& f) {
  f.Field("pauseButton", &PVPOnline::pauseButton)
      .Field("exitButton", &PVPOnline::exitButton)
      .Field("healthBarCancel", &PVPOnline::healthBarCancel)
      .Field("randomName", &PVPOnline::randomName)
      .Field("randomIcon", &PVPOnline::randomIcon)
      .Field("randomFlag", &PVPOnline::randomFlag)
      .Field("randomNameText", &PVPOnline::randomNameText)
      .Field("pvpRewardButton", &PVPOnline::pvpRewardButton)
      .Field("pvpRewardButtonLose", &PVPOnline::pvpRewardButtonLose)
      .Field("healthFill", &PVPOnline::healthFill)
      .Field("healthText", &PVPOnline::healthText)
      .Field("punchFill", &PVPOnline::punchFill)
      .Field("punchText", &PVPOnline::punchText)
      .Field("weaponImage", &PVPOnline::weaponImage)
      .Field("weaponText", &PVPOnline::weaponText)
      .Field("healthFillWin", &PVPOnline::healthFillWin)
      .Field("healthTextWin", &PVPOnline::healthTextWin)
      .Field("punchFillWin", &PVPOnline::punchFillWin)
      .Field("punchTextWin", &PVPOnline::punchTextWin)
      .Field("weaponImageWin", &PVPOnline::weaponImageWin)
      .Field("weaponTextWin", &PVPOnline::weaponTextWin)
      .Message("ExitButton", &PVPOnline::ExitButton)
      .Message("BackMenu", &PVPOnline::BackMenu)
      .Message("RewardUpgradeButton", &PVPOnline::RewardUpgradeButton)
      .Message("RewardUpgradeButtonWin", &PVPOnline::RewardUpgradeButtonWin);
}

// ---- hooks ----

void PVPOnline::Awake() {
  gamePlayManager = platform::Objects::FindObjectOfType<GamePlayManager>();
  LevelBar = platform::Objects::Find(kLevelBarName);
  PVP = platform::Objects::Find(kOverlayName);
  gamePlayMenu = platform::Objects::FindObjectOfType<GamePlayMenu>();
  // Drawn only for a duel, so that a career level's fight takes the same draws of the
  // generator, and plays the same for a seed, whether or not this overlay is in the scene.
  if (InDuel() && !randomName.empty()) randomNumber = platform::Random::Range(0, static_cast<int>(randomName.size()));
  buttonPanel = platform::Objects::FindWithTag(kButtonPanelTag);
  // The duel's buttons are traced like those of the in-match menus.
  for (platform::Button* b : gameObject()->GetComponentsInChildren<platform::Button>(true)) {
    const std::string name = b->gameObject()->name;
    b->AddListener([name] { platform::Trace::Emit(trace::kButton, {{trace::field::kName, name}}); });
  }
}

void PVPOnline::Start() {
  // The match manager may wake after this overlay.
  if (!gamePlayManager) gamePlayManager = platform::Objects::FindObjectOfType<GamePlayManager>();
  if (!InDuel()) {
    Show(PVP, false);
    Show(exitButton, false);
    return;
  }
  ShowOnly(randomFlag, randomNumber);
  ShowOnly(randomIcon, randomNumber);
  Put(randomNameText, RivalName());
  playerControl = gamePlayManager ? gamePlayManager->_playerControl : nullptr;
  if (!playerControl) playerControl = platform::Objects::FindObjectOfType<PlayerControl>();
  DressForDuel();
  if (GameAnalytics::gameAnalytics) GameAnalytics::gameAnalytics->LogEvent("pvp_start");
  platform::Trace::Emit(trace::kDuel, {{trace::field::kWhat, trace::duel::kOpponent},
                                       {trace::field::kName, RivalName()},
                                       {trace::field::kIndex, randomNumber}});
}

void PVPOnline::Update() {
  if (!InDuel()) return;
  // The HUD's own updates would bring these back.
  Show(LevelBar, false);
  Show(healthBarCancel, false);
  // The back key does what the leave button on screen offers, and only while it is offered:
  // a rival is not paused, and after the result there is no duel left to give up.
  if (platform::Input::GetKeyDown(platform::KeyCode::Escape) && exitButton && exitButton->activeInHierarchy()) {
    ExitButton();
  }
}

void PVPOnline::FixedUpdate() {
  AdsManager* ads = AdsManager::instance;
  if (!ads) return;
  if (ads->rewardIsOver && upgHealthRewardWin) ServeReward(true);
  if (ads->rewardIsOver && upgHealthRewardLose) ServeReward(false);
}

// ---- result panels ----

void PVPOnline::FillUpgradeUI() {
  ShowUpgrades({healthFill, healthText, punchFill, punchText, weaponImage, weaponText});
}

void PVPOnline::FillUpgradeUIWin() {
  ShowUpgrades({healthFillWin, healthTextWin, punchFillWin, punchTextWin, weaponImageWin, weaponTextWin});
}

void PVPOnline::ShowUpgrades(const UpgradeDisplay& panel) {
  if (playerControl) {
    const PlayerControl& p = *playerControl;
    Put(panel.healthText, General(p._healthU));
    Fill(panel.healthFill, p._healthU / Config::MaximumPlayerHealth);
    Put(panel.weaponText, General(p._weaponTecniqueU * 10.0f));
    Fill(panel.weaponFill, p._weaponTecniqueU / Config::MaximumPlayerWeaponTecnique);
    Put(panel.punchText, General(p._punchPowerU));
    Fill(panel.punchFill, p._punchPowerU / Config::MaximumPlayerPunchPower);
  }
  // The duel is over: leaving now is no lost duel.
  Show(exitButton, false);
  if (gamePlayMenu) gamePlayMenu->CloseAllMenus();
}

void PVPOnline::RewardUpgradeButton() {
  upgHealthRewardLose = true;
  if (AdsManager::instance) AdsManager::instance->ShowRewardedAd();
}

void PVPOnline::RewardUpgradeButtonWin() {
  upgHealthRewardWin = true;
  if (AdsManager::instance) AdsManager::instance->ShowRewardedAd();
}

// One step on each of three upgrades, past the shop's cap if need be; kick is not part of it.
void PVPOnline::ServeReward(bool win) {
  const int id = playerControl ? playerControl->_id : 0;
  const std::string keys[] = {DataFunctions::PunchPowerUpgradeKey(id), DataFunctions::HealthUpgradeKey(id),
                              DataFunctions::WeaponTecniqueUpgradeKey(id)};
  for (const std::string& key : keys) {
    DataFunctions::SaveData(key, DataFunctions::GetIntData(key) + 1);
    if (playerControl) playerControl->SetValues();
    if (win) {
      FillUpgradeUIWin();
    } else {
      FillUpgradeUI();
    }
    Show(win ? pvpRewardButton : pvpRewardButtonLose, false);
  }
  (win ? upgHealthRewardWin : upgHealthRewardLose) = false;
  if (AdsManager::instance) AdsManager::instance->rewardIsOver = false;
  platform::Trace::Emit(trace::kDuel, {{trace::field::kWhat, trace::duel::kReward},
                                       {trace::field::kPunch, DataFunctions::GetIntData(keys[0])},
                                       {trace::field::kHealth, DataFunctions::GetIntData(keys[1])},
                                       {trace::field::kWeapon, DataFunctions::GetIntData(keys[2])}});
}

// ---- leaving ----

void PVPOnline::ExitButton() {
  // A second tap while leaving would count the same duel lost twice.
  if (leaving_) return;
  leaving_ = true;
  StartCoroutine(LeaveDuel());
}

platform::Routine PVPOnline::LeaveDuel() {
  AskInterstitial();
  co_await platform::WaitForSeconds(kLeaveDelay);
  // A result panel that came meanwhile has counted the duel (and hid the leave button).
  const bool resultCame = exitButton && !exitButton->activeSelf();
  if (!resultCame) CountLeftDuel();
  if (gamePlayMenu) {
    gamePlayMenu->GoMenu();
  } else {
    platform::Engine::Current().scenes().LoadScene(GamePlayMenu::kMenuScene);
  }
}

void PVPOnline::CountLeftDuel() {
  if (playerControl) playerControl->NumberPVPLoseFights();
  platform::Trace::Emit(trace::kDuel, {{trace::field::kWhat, trace::duel::kLose},
                                       {trace::field::kName, RivalName()},
                                       {trace::field::kIndex, randomNumber}});
}

void PVPOnline::BackMenu() {
  // A second tap would start, and count, the next duel twice.
  if (leaving_) return;
  leaving_ = true;
  AskInterstitial();
  StartCoroutine(AnotherDuel());
}

platform::Routine PVPOnline::AnotherDuel() {
  AskInterstitial();
  co_await platform::WaitForSeconds(kLeaveDelay);
  // Counted as the menu counts the first: otherwise the duels won and lost would outnumber
  // the duels fought.
  if (playerControl) playerControl->TotalPVPFights();
  GlobalVariables::_level = DataFunctions::DuelLevel;
  platform::Engine::Current().scenes().LoadScene(GamePlayMenu::kLevelScene);
}

// ---- helpers ----

std::string PVPOnline::RivalName() const {
  return randomNumber >= 0 && static_cast<size_t>(randomNumber) < randomName.size()
             ? randomName[static_cast<size_t>(randomNumber)]
             : std::string();
}

std::string PVPOnline::General(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  return text;
}

bool PVPOnline::InDuel() const {
  // Before the match manager has woken, the level it is going to play.
  const bool known = gamePlayManager && gamePlayManager->_currentLevel != 0;
  const int level = known ? gamePlayManager->_currentLevel : GlobalVariables::_level;
  return level == DataFunctions::DuelLevel;
}

void PVPOnline::DressForDuel() {
  Show(buttonPanel, true);
  Show(LevelBar, false);
  Show(healthBarCancel, false);
  Show(pauseButton, false);
  Show(exitButton, true);
}

}  // namespace game
