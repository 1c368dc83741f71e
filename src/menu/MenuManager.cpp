/*
 * Drives the fighter stand, the level selector, the panels and the start of a fight. Awake reads
 * the stored choices, fills the stand and shows the stored fighter. From then on _characterInd is
 * the shared state: after a change to it ChangeCharacter has to run, because that refreshes
 * _playerControl and the widgets that depend on it. Update reapplies some button states each
 * frame, so it can override what a handler has just set.
 */
#include "menu/MenuManager.h"
#include "platform/assets/Fields.h"

#include <string>

#include "audio/MakeNoise.h"
#include "fighter/CharacterControl.h"
#include "match/UIFader.h"
#include "menu/Show.h"
#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "meta/GlobalVariables.h"
#include "meta/TimerCharacter.h"
#include "meta/TraceEvents.h"
#include "meta/UpgradeUI.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Objects.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Trace.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerControl.h"
#include "services/AdsManager.h"
#include "services/EventManager.h"
#include "services/GameAnalytics.h"
#include "services/PushNotifications.h"

namespace game {

using platform::GameObject;

void MenuManager::DescribeFields(platform::Fields<MenuManager>& f) {
  using M = MenuManager;
  // Only the holder and the fighter list are registered as required. Button handlers are
  // registered as messages under their own names.
  f.Required("_playersHolder", &M::_playersHolder)
      .Required("_characters", &M::_characters)
      .Field("_orangeCountText", &M::_orangeCountText)
      .Field("_commingSoonText", &M::_commingSoonText)
      .Field("_playBtn", &M::_playBtn)
      .Field("_unlockBtn", &M::_unlockBtn)
      .Field("_unlockPriceText", &M::_unlockPriceText)
      .Field("_upgradePanel", &M::_upgradePanel)
      .Field("_levelText", &M::_levelText)
      .Field("_prewLevelBtn", &M::_prewLevelBtn)
      .Field("_nextLevelBtn", &M::_nextLevelBtn)
      .Field("_diffucultyText", &M::_diffucultyText)
      .Field("_diffucultyColors", &M::_diffucultyColors)
      .Field("_credits", &M::_credits)
      .Field("_creditsInfoText", &M::_creditsInfoText)
      .Field("_uIfader", &M::_uIfader)
      .Field("adWatchButton", &M::adWatchButton)
      .Field("upgradeButton", &M::upgradeButton)
      .Field("pvpButton", &M::pvpButton)
      .Field("freegunButton", &M::freegunButton)
      .Field("priceButton", &M::priceButton)
      .Field("playerPortrait", &M::playerPortrait)
      .Field("characterInfo", &M::characterInfo)
      .Field("userInfoPanel", &M::userInfoPanel)
      .Field("arrowObject", &M::arrowObject)
      .Field("menuPanel", &M::menuPanel)
      .Field("charPanel", &M::charPanel)
      .Field("freeCharPanel", &M::freeCharPanel)
      .Field("freeCharacterPanel", &M::freeCharacterPanel)
      .Field("infoText", &M::infoText)
      .Field("careerString", &M::careerString)
      .Field("pvpString", &M::pvpString)
      .Field("giftstring", &M::giftstring)
      .Field("pvpTotalFights", &M::pvpTotalFights)
      .Field("pvpLoseFights", &M::pvpLoseFights)
      .Field("pvpWinFights", &M::pvpWinFights)
      .Field("careerTotalFights", &M::careerTotalFights)
      .Field("careerLoseFights", &M::careerLoseFights)
      .Field("careerWinFights", &M::careerWinFights)
      .Field("_healthUI", &M::_healthUI)
      .Field("_weaponTecniqueUI", &M::_weaponTecniqueUI)
      .Field("_punchPowerUI", &M::_punchPowerUI)
      .Field("_kickPowerUI", &M::_kickPowerUI)
      .Field("_playerName", &M::_playerName)
      .Field("_comboCount", &M::_comboCount)
      .Field("totalupgardePrice", &M::totalupgardePrice)
      .Field("coinReward", &M::coinReward)
      .Field("greetingText", &M::greetingText)
      .Message("SelectChar", &M::SelectChar)
      .Message("SelectLevel", &M::SelectLevel)
      .Message("ChangeDifficulty", &M::ChangeDifficulty)
      .Message("PlayGame", &M::PlayGame)
      .Message("OnBordingLevel", &M::OnBordingLevel)
      .Message("CareerButton", &M::CareerButton)
      .Message("OpenCloseCreditMenu", &M::OpenCloseCreditMenu)
      .Message("UpgradeHealth", &M::UpgradeHealth)
      .Message("UpgradeWeaponTecnique", &M::UpgradeWeaponTecnique)
      .Message("UpgradePunchPower", &M::UpgradePunchPower)
      .Message("UpgradeKickPower", &M::UpgradeKickPower)
      .Message("UnlockCharacter", &M::UnlockCharacter)
      .Message("CoinReward", &M::CoinReward)
      .Message("WeaponReward", &M::WeaponReward)
      .Message("UnlockForRewardAd", &M::UnlockForRewardAd)
      .Message("PVPActivator", &M::PVPActivator)
      .Message("PVPActiveButton", &M::PVPActiveButton)
      .Message("FreeCharacterButton", &M::FreeCharacterButton)
      .Message("OpenCloseUpgradePanel", &M::OpenCloseUpgradePanel);
}

// ---- hooks ----

void MenuManager::Awake() {
  _makeNoise = GetComponent<MakeNoise>();
  _diffuculty = DataFunctions::Difficulty();
  if (_diffucultyText) {
    _diffucultyText->text = Config::Diffuculties[static_cast<size_t>(_diffuculty)];
    // The colour list is filled from data and may be shorter than the difficulty names; the text
    // then keeps its own colour.
    if (static_cast<size_t>(_diffuculty) < _diffucultyColors.size())
      _diffucultyText->color = _diffucultyColors[static_cast<size_t>(_diffuculty)];
  }
  // Needs _diffuculty from above, since the last selectable level is looked up per difficulty.
  SetLevelInfoForDiffuculty();
  _orangeCount = DataFunctions::GetIntData(Config::PP_Orange_Count);
  UpdateOrangeCountText();
  // The order of these three calls matters: the stand is filled, the stored fighter's index is
  // searched in it, and ChangeCharacter then shows that index.
  CreateCharacters();
  SelectStoredCharacter();
  ChangeCharacter();
  Show(_credits, false);
  if (_creditsInfoText) _creditsInfoText->text = "Settings\n" + Config::version;
  if (_uIfader) {
    _uIfader->gameObject()->SetActive(true);
    _uIfader->Fade(UIFader::FADE::FadeIn, 1.0f, 0.3f);
  }
  timerCharacter = platform::Objects::FindObjectOfType<TimerCharacter>();
  Show(adWatchButton, false);
  eventManager = platform::Objects::FindObjectOfType<EventManager>();
  PushNotifications::Current().Initialize(PushNotifications::AppIdSetting(platform::Engine::Current().resources()));
  greetingPanel = platform::Objects::Find(kGreetingPanel);
  // A text assigned through the fields wins; the search below the panel is only the fallback.
  if (greetingPanel && !greetingText) greetingText = greetingPanel->GetComponentInChildren<platform::Text>(true);
  TraceButtons();
  if (_playerControl) {
    using platform::PlayerPrefs;
    // The current value is passed as the default, so a missing key leaves the field as it was.
    // Only the fighter shown at this moment receives the stored choices.
    _playerControl->characterChoice = PlayerPrefs::GetString("CharacterChoice", _playerControl->characterChoice);
    _playerControl->onlinePVPChoice = PlayerPrefs::GetString("onlinePVPChoice", _playerControl->onlinePVPChoice);
  }
}

void MenuManager::Start() {
  // Awake has already taken the panel and its text by now, so hiding it loses neither reference.
  Show(greetingPanel, false);
  // The duel profile stays up only when a duel is being set up (a level's duel offer).
  if (!isPVP) Show(userInfoPanel, false);
}

void MenuManager::Update() {
  // Check runs before ButtonCheck, so where both set the same button the latter decides. Both run
  // after any ChangeCharacter made in Awake and correct the buttons it chose.
  Check();
  ButtonCheck();
  PriceChecker();
  CharacterChoice();
  PVPChoice();
  // The fighters read their statistics at their own first frame, after the menu first showed
  // them: keep the labels current.
  ShowStatistics();
}

void MenuManager::TraceButtons() {
  for (platform::Button* b : gameObject()->GetComponentsInChildren<platform::Button>(true)) {
    // The listener keeps its own copy of the name, so it does not read the button again and a
    // later rename would not reach the trace.
    const std::string name = b->gameObject()->name;
    b->AddListener([name] { platform::Trace::Emit(trace::kButton, {{trace::field::kName, name}}); });
  }
}

// ---- carousel ----

void MenuManager::CreateCharacters() {
  // Each prefab adds one entry in list order, so an index into _chs is also valid for _characters.
  // PlayGame relies on this when it picks the prefab by _characterInd.
  _chs.clear();
  for (const platform::Prefab& prefab : _characters) {
    GameObject* o = platform::Resources::Spawn(prefab, platform::Vec3(0.0f), platform::Identity(), _playersHolder);
    o->transform()->SetLocalPosition(platform::Vec3(0.0f));
    o->transform()->SetLocalRotation(platform::Identity());
    // On the stand a fighter only poses: it neither falls, nor fights, nor reads the controls.
    if (auto* body = o->GetComponent<platform::Rigidbody>()) {
      body->SetUseGravity(false);
      body->SetKinematic(true);
    }
    if (auto* fighter = o->GetComponent<CharacterControl>()) fighter->_dontRun = true;
    _chs.push_back(o);
  }
}

void MenuManager::SelectStoredCharacter() {
  // Position 0 is the result both when nothing is stored and when no fighter on the stand carries
  // the stored id.
  _characterInd = 0;
  if (!DataFunctions::HasData(Config::PP_SelectedCharacter_ID)) return;
  const int id = DataFunctions::GetIntData(Config::PP_SelectedCharacter_ID);
  for (size_t i = 0; i < _chs.size(); ++i) {
    const PlayerControl* pc = _chs[i]->GetComponent<PlayerControl>();
    // An entry without a PlayerControl, such as the placeholder, has no id and is passed over.
    if (pc && pc->_id == id) {
      _characterInd = static_cast<int>(i);
      return;
    }
  }
}

void MenuManager::ChangeCharacter() {
  // With an empty stand there is nothing to index, and _playerControl stays as it was. Otherwise
  // _characterInd must already lie inside _chs; this method does not clamp it.
  if (_chs.empty()) return;
  _playerControl = _chs[static_cast<size_t>(_characterInd)]->GetComponent<PlayerControl>();
  // Everything that depends on the fighter starts hidden, so nothing from the previous one stays
  // when a branch below does not show it.
  Show(_unlockBtn, false);
  Show(_playBtn, false);
  Show(_commingSoonText, false);
  ShowSelection();
  // The last position counts as the placeholder by its place alone, and a fighter without a
  // PlayerControl is treated the same way. The early return matters because the steps below read
  // through _playerControl.
  if (_characterInd == static_cast<int>(_chs.size()) - 1 || !_playerControl) {
    Show(_commingSoonText, true);
    if (_upgradePanel) _upgradePanel->alpha = 0.0f;
    return;
  }
  // SetValues comes first because the upgrade panel, the buttons and the statistics are all filled
  // from this fighter afterwards.
  _playerControl->SetValues();
  FillUpgradeUI();
  SetCharacterButtons();
  // A fighter without a portrait name gets the sprite called "Portrait".
  if (playerPortrait)
    playerPortrait->sprite.name = _playerControl->_portrait.empty() ? "Portrait" : _playerControl->_portrait;
  ShowStatistics();
}

void MenuManager::ShowSelection() {
  // The first child's first two children are what shows on the selected fighter only.
  auto marks = [](GameObject* fighter, bool shown) {
    platform::Transform* t = fighter->transform();
    if (t->childCount() == 0) return;
    platform::Transform* first = t->GetChild(0);
    // The second bound covers a first child that has fewer than two children of its own.
    for (int i = 0; i < 2 && i < first->childCount(); ++i) first->GetChild(i)->gameObject()->SetActive(shown);
  };
  // Clearing the marks on all fighters first means the previous selection need not be remembered.
  for (GameObject* o : _chs) marks(o, false);
  marks(_chs[static_cast<size_t>(_characterInd)], true);
}

// Chooses the buttons by ownership first and mode second. A fighter with _unlocked set follows the
// mode directly; one without it and with a stored value of 0 is offered for its price; a bought
// one gets the career buttons, or the duel buttons if it is not priced by an advert.
// _playerControl must not be null here, which ChangeCharacter ensures by returning early.
void MenuManager::SetCharacterButtons() {
  PlayerControl& pc = *_playerControl;
  if (pc._unlocked) {
    isPVP ? ShowDuelButtons() : ShowCareerButtons();
  } else if (DataFunctions::GetIntData(DataFunctions::CharacterKey(pc._id)) == 0) {
    Show(_unlockBtn, true);
    if (_unlockPriceText) _unlockPriceText->text = std::to_string(pc._price);
    // A fighter still to buy can be neither upgraded nor taken into a duel, so those controls go
    // away together with the free weapon.
    ActiveDeactiveUpgradeButtons(false);
    Show(freegunButton, false);
    Show(upgradeButton, false);
    Show(pvpButton, false);
  } else if (!isPVP) {
    ShowCareerButtons();
  } else if (!pc._isPriceAd) {
    ShowDuelButtons();
  }
}

void MenuManager::ShowCareerButtons() {
  Show(_playBtn, true);
  ActiveDeactiveUpgradeButtons(true);
  Show(freegunButton, true);
  Show(upgradeButton, true);
}

// The upgrade button is not set here; ButtonCheck decides it each frame while duel mode is on.
void MenuManager::ShowDuelButtons() {
  Show(_playBtn, false);
  ActiveDeactiveUpgradeButtons(true);
  Show(freegunButton, false);
  Show(pvpButton, true);
}

void MenuManager::ShowStatistics() {
  // This runs every frame, also while the placeholder is shown. The labels then keep the numbers
  // of the fighter shown before.
  if (!_playerControl) return;
  const PlayerControl& pc = *_playerControl;
  // Pairing each label with its number lets a single loop fill them and skip the labels that are
  // not assigned.
  const std::pair<platform::Text*, int> shown[] = {
      {pvpTotalFights, pc.totalPVPFights},     {pvpLoseFights, pc.numberLosePVP},
      {pvpWinFights, pc.numberWinPVP},         {careerTotalFights, pc.totalCareerFights},
      {careerLoseFights, pc.numberLoseCareer}, {careerWinFights, pc.numberWinCareer},
  };
  for (const auto& [text, value] : shown) {
    if (text) text->text = std::to_string(value);
  }
}

void MenuManager::Check() {
  // SetCharacterButtons offers such a fighter for oranges like any other unbought one; here the
  // price button is swapped for the advert button.
  if (_playerControl && _playerControl->_isPriceAd && !_playerControl->_unlocked) {
    Show(_unlockBtn, false);
    Show(adWatchButton, true);
  }
}

void MenuManager::ButtonCheck() {
  if (!_playerControl) {
    // The coming-soon stand has nobody to send into a duel.
    if (isPVP) Show(pvpButton, false);
    return;
  }
  // This test comes before the mode, so a fighter priced by an advert gets no upgrade or duel
  // button in career or in duel. For other fighters career mode changes nothing here.
  if (_playerControl->_isPriceAd) {
    Show(upgradeButton, false);
    Show(pvpButton, false);
    Show(adWatchButton, true);
  } else if (isPVP) {
    Show(upgradeButton, true);
    // A fighter still to buy stays out of duels: a duel would be a free way to play it.
    Show(pvpButton, IsPlayable(*_playerControl));
  }
}

bool MenuManager::IsPlayable(const PlayerControl& pc) {
  // An advert's unlock sets `_unlocked` for this visit only.
  return pc._unlocked || DataFunctions::GetIntData(DataFunctions::CharacterKey(pc._id)) != 0;
}

void MenuManager::SelectChar(int i) {
  if (_chs.empty()) return;
  RestartFighterStopwatch();
  PlaySound("CharSelect");
  const int last = static_cast<int>(_chs.size()) - 1;
  _characterInd += i;
  // Stepping past an end wraps to the other one: with 6 entries, 5 + 1 = 6 becomes 0 and 0 - 1
  // becomes 5. The overshoot is not carried over, so a step of -2 from 0 also lands on 5.
  if (_characterInd < 0) _characterInd = last;
  if (_characterInd > last) _characterInd = 0;
  ChangeCharacter();
  const int seconds = timerCharacter ? timerCharacter->seconds : 0;
  Analytics("Character ID: " + std::to_string(_characterInd) +
            "_Time(seconds) spent on Reviewing: " + std::to_string(seconds));
}

void MenuManager::RestartFighterStopwatch() {
  if (!timerCharacter) return;
  timerCharacter->_isStop = false;
  // Only the newest count may run: an older routine past its first second would otherwise see
  // the flag the newer one set again and keep adding, so quick changes would add up.
  if (timerRoutine_ != 0) StopCoroutine(timerRoutine_);
  // The routine's body belongs to the stopwatch, but it is started on this object, so its id has
  // to be kept here for the next change to stop it.
  timerRoutine_ = StartCoroutine(timerCharacter->IStopWatch());
}

// ---- levels and difficulty ----

void MenuManager::SetLevelInfoForDiffuculty() {
  // 0 reads as 1 and the stored 25 after the last level as 24.
  _lastLevel = DataFunctions::LastSelectableLevelFor(_diffuculty);
  // The selector starts at the furthest level that can be chosen, not at the first.
  _level = _lastLevel;
  ChangeLevel();
}

void MenuManager::ChangeLevel() {
  SetLevelButtons();
  if (_levelText) _levelText->text = "Level " + std::to_string(_level);
}

void MenuManager::SetLevelButtons() {
  // The two limits match the clamp in SelectLevel. When _lastLevel is 1, both buttons are
  // disabled.
  if (_prewLevelBtn) _prewLevelBtn->interactable = _level > 1;
  if (_nextLevelBtn) _nextLevelBtn->interactable = _level < _lastLevel;
}

void MenuManager::SelectLevel(int i) {
  PlaySound("CharSelect");
  _level += i;
  // Unlike the fighter carousel, levels stop at the ends: with _lastLevel at 7, a step of +1 from
  // 7 stays at 7.
  if (_level < 1) _level = 1;
  if (_level > _lastLevel) _level = _lastLevel;
  ChangeLevel();
}

void MenuManager::ChangeDifficulty() {
  platform::Log::Info("difficulty " + std::to_string(_diffuculty));
  _diffuculty = 1;
  platform::Log::Info("difficulty " + std::to_string(_diffuculty));
  DataFunctions::SaveData(Config::PP_Diffuculty, _diffuculty);
  PlaySound("CharSelect");
  // The range of levels depends on the difficulty, so the selector is rebuilt and jumps to that
  // range's last level.
  SetLevelInfoForDiffuculty();
}

void MenuManager::UpdateOrangeCountText() {
  // Shows the cached balance and does not read the stored one, so _orangeCount has to be updated
  // before this call.
  if (_orangeCountText) _orangeCountText->text = std::to_string(_orangeCount);
}

// ---- starting a fight ----

void MenuManager::PlayGame() {
  // No fight can start from the coming-soon placeholder. This also means the index used below
  // belongs to a fighter that was really created.
  if (!_playerControl) return;
  ShowInterstitialAd();
  ShowInterstitialAd();
  if (eventManager) eventManager->InterNumber();
  PlaySound("ButtonStart");
  // The choice is handed to the level scene through these globals, so it has to be written before
  // the scene loads.
  GlobalVariables::_player = _characters[static_cast<size_t>(_characterInd)];
  GlobalVariables::_level = _level;
  // The saved id is what SelectStoredCharacter looks for when the menu is next created.
  DataFunctions::SaveData(Config::PP_SelectedCharacter_ID, _playerControl->_id);
  // The scene change is only scheduled here. The fight is still counted and reported below while
  // this menu and its fighter exist.
  LeaveForLevel(kPlayDelay);
  _playerControl->TotalCareerFights();
  Analytics("PlayButton: CharacterID: " + std::to_string(_characterInd) + "_Level: " + std::to_string(_level) +
            "_ Difficulty: " + std::to_string(_diffuculty));
}

void MenuManager::OnBordingLevel() {
  // This entry leads to level 1 whatever the selector shows, and it leaves
  // GlobalVariables::_player untouched. A missing fighter only means that no id is saved.
  GlobalVariables::_level = 1;
  if (_playerControl) DataFunctions::SaveData(Config::PP_SelectedCharacter_ID, _playerControl->_id);
  LeaveForLevel(kPlayDelay);
}

void MenuManager::LeaveForLevel(float delay) {
  if (_uIfader) {
    // A finished fade-in has switched the fader's object off, so it must be active again before it
    // can cover the screen.
    _uIfader->gameObject()->SetActive(true);
    _uIfader->Fade(UIFader::FADE::FadeOut, kFadeOutSeconds, 0.0f);
  }
  // The load does not wait for the fade, so the delay has to be the longer of the two: kPlayDelay
  // of 0.5 s against a fade of 0.3 s leaves about 0.2 s fully covered. Without a fader the scene
  // still loads after the same delay.
  Invoke(kLoadLevel, delay, &MenuManager::loadLevel);
}

void MenuManager::loadLevel() { platform::Engine::Current().scenes().LoadScene(kLevelScene); }

// ---- panels ----

void MenuManager::CareerButton() {
  // The mode has to change before ChangeCharacter, because SetCharacterButtons picks the buttons
  // by it.
  isPVP = false;
  _characterInd = 0;
  ChangeCharacter();
  // These lists come after ChangeCharacter, so they have the last word over the buttons it has
  // just set.
  for (GameObject* o : {characterInfo, _playBtn, priceButton, arrowObject}) Show(o, true);
  for (GameObject* o : {userInfoPanel, pvpButton, menuPanel, freeCharPanel}) Show(o, false);
  Show(freegunButton, true);
  if (infoText) infoText->text = careerString;
}

void MenuManager::OpenCloseCreditMenu() {
  PlaySound("CharSelect");
  // The toggle reads the panel's own flag, so it does not depend on whether a parent is active.
  if (_credits) _credits->SetActive(!_credits->activeSelf());
}

void MenuManager::OpenCloseUpgradePanel() {
  PlaySound("CharSelect");
  if (_upgradePanel) _upgradePanel->gameObject()->SetActive(!_upgradePanel->gameObject()->activeSelf());
}

// ---- services ----

void MenuManager::PlaySound(const std::string& name) {
  // Without a MakeNoise on this object the menu simply stays silent.
  if (_makeNoise) _makeNoise->PlaySFX(name);
}

void MenuManager::Analytics(const std::string& event) {
  // The event is dropped when no analytics object exists, so callers need no test of their own.
  if (GameAnalytics::gameAnalytics) GameAnalytics::gameAnalytics->LogEvent(event);
}

void MenuManager::ShowInterstitialAd() {
  // Without an ads manager the request is dropped and the caller carries on, so starting a fight
  // does not depend on adverts being present.
  if (AdsManager::instance) AdsManager::instance->ShowInterstitialAd();
}

void MenuManager::ShowRewardedAd() {
  // Nothing is reported back to the caller, also when there is no manager and therefore no advert.
  if (AdsManager::instance) AdsManager::instance->ShowRewardedAd();
}

}  // namespace game
