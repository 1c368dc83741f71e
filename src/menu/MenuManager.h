#pragma once
// The main menu's controller. It shows the orange balance, a carousel of fighters on a turning
// stand with the shown fighter's portrait, stats and fight statistics, the difficulty and a
// level selector limited to the levels the difficulty has unlocked, and starts a fight by
// writing the chosen fighter and level into GlobalVariables and loading the level scene.
// Oranges buy fighters and upgrades here; rewarded adverts pay oranges, a free weapon for the
// next fight and the free-character offer; the duel starts here too.
//
// The carousel runs in career and in duel mode (`isPVP`). Its last entry is a coming-soon
// placeholder without a PlayerControl: while it is shown `_playerControl` is null, and
// everything that reads the shown fighter leaves it alone.
//
// Split by concern: MenuManager.cpp (hooks, carousel, levels, starting a fight),
// MenuManagerUpgrades.cpp (upgrade panel and purchases), MenuManagerRewards.cpp (rewarded
// adverts and the free-character offer), MenuManagerDuel.cpp (the duel's entry points).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/assets/Prefab.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/routine/Routine.h"

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace platform

namespace game {

class EventManager;
class MakeNoise;
class PlayerControl;
class TimerCharacter;
class UIFader;
class UpgradeUI;

class MenuManager : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<MenuManager>& f);

  // Delayed call that switches to the level scene.
  static constexpr const char* kLoadLevel = "loadLevel";
  static constexpr const char* kLevelScene = "Level";
  static constexpr const char* kGreetingPanel = "PVP GreetingPanel";
  static constexpr const char* kFoundText = "We found it!";
  // The free-character offer always shows this carousel position.
  static constexpr int kFreeCharacterPosition = 5;
  static constexpr int kCoinRewardOranges = 100;
  static constexpr float kPlayDelay = 0.5f;
  static constexpr float kFadeOutSeconds = 0.3f;
  // The greeting: an advert's moment, the search, then the find.
  static constexpr float kGreetingDelay = 0.5f;
  static constexpr float kSearchSeconds = 1.5f;
  static constexpr float kFoundSeconds = 1.5f;

  // ---- carousel ----
  platform::Transform* _playersHolder = nullptr;
  std::vector<platform::Prefab> _characters;
  std::vector<platform::GameObject*> _chs;
  int _characterInd = 0;
  PlayerControl* _playerControl = nullptr;  // null on the coming-soon placeholder

  // ---- balance, buttons and labels ----
  int _orangeCount = 0;
  platform::Text* _orangeCountText = nullptr;
  platform::GameObject* _commingSoonText = nullptr;
  platform::GameObject* _playBtn = nullptr;
  platform::GameObject* _unlockBtn = nullptr;
  platform::Text* _unlockPriceText = nullptr;
  platform::CanvasGroup* _upgradePanel = nullptr;

  // ---- level selector and difficulty ----
  platform::Text* _levelText = nullptr;
  platform::Button* _prewLevelBtn = nullptr;
  platform::Button* _nextLevelBtn = nullptr;
  int _level = 1;
  int _lastLevel = 1;
  platform::Text* _diffucultyText = nullptr;
  std::vector<platform::Color> _diffucultyColors;  // one per difficulty
  int _diffuculty = 0;

  // ---- settings panel, fader, sound ----
  platform::GameObject* _credits = nullptr;
  platform::Text* _creditsInfoText = nullptr;
  UIFader* _uIfader = nullptr;
  MakeNoise* _makeNoise = nullptr;  // taken from this object at creation
  TimerCharacter* timerCharacter = nullptr;
  EventManager* eventManager = nullptr;

  // ---- mode buttons and panels ----
  platform::GameObject* adWatchButton = nullptr;
  platform::GameObject* upgradeButton = nullptr;
  platform::GameObject* pvpButton = nullptr;
  platform::GameObject* freegunButton = nullptr;
  platform::GameObject* priceButton = nullptr;
  platform::Image* playerPortrait = nullptr;
  platform::GameObject* characterInfo = nullptr;
  platform::GameObject* userInfoPanel = nullptr;
  platform::GameObject* arrowObject = nullptr;
  platform::GameObject* menuPanel = nullptr;
  platform::GameObject* charPanel = nullptr;
  platform::GameObject* freeCharPanel = nullptr;
  platform::GameObject* freeCharacterPanel = nullptr;
  platform::Text* infoText = nullptr;
  std::string careerString;
  std::string pvpString;
  std::string giftstring;

  // ---- statistics of the shown fighter ----
  platform::Text* pvpTotalFights = nullptr;
  platform::Text* pvpLoseFights = nullptr;
  platform::Text* pvpWinFights = nullptr;
  platform::Text* careerTotalFights = nullptr;
  platform::Text* careerLoseFights = nullptr;
  platform::Text* careerWinFights = nullptr;
  bool isPVP = false;

  // ---- upgrade panel ----
  UpgradeUI* _healthUI = nullptr;
  UpgradeUI* _weaponTecniqueUI = nullptr;
  UpgradeUI* _punchPowerUI = nullptr;
  UpgradeUI* _kickPowerUI = nullptr;
  platform::Text* _playerName = nullptr;
  platform::Text* _comboCount = nullptr;
  int totalPrice = 0;
  platform::Text* totalupgardePrice = nullptr;

  // ---- rewarded adverts: pending until an advert has closed ----
  platform::Button* coinReward = nullptr;
  bool coinRewardDone = false;
  bool weaponReward = false;
  bool unlockCharReward = false;
  bool isRewarded = false;  // the free-character advert was asked for; the duel skips its advert

  // ---- duel ----
  platform::GameObject* greetingPanel = nullptr;  // found by name at creation
  platform::Text* greetingText = nullptr;         // the greeting's line, below the panel

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // ---- button handlers ----
  void SelectChar(int i);
  void SelectLevel(int i);
  void ChangeDifficulty();
  void PlayGame();
  void OnBordingLevel();
  void CareerButton();
  void OpenCloseCreditMenu();
  // Shows or hides the upgrade panel (its opacity says whether the fighter can be upgraded).
  void OpenCloseUpgradePanel();
  void UpgradeHealth();
  void UpgradeWeaponTecnique();
  void UpgradePunchPower();
  void UpgradeKickPower();
  void UnlockCharacter();
  void CoinReward();
  void WeaponReward();
  void UnlockForRewardAd();
  void PVPActivator();
  void PVPActiveButton();

  // ---- carousel, levels ----
  void ChangeCharacter();
  void SetLevelInfoForDiffuculty();
  void ChangeLevel();
  void SetLevelButtons();
  void UpdateOrangeCountText();
  void Check();
  void ButtonCheck();
  void loadLevel();

  // ---- upgrades and purchases ----
  void FillUpgradeUI();
  void ActiveDeactiveUpgradeButtons(bool AcDe);
  void CheckUpgradeCounts();
  void UpgradePlayer(const std::string& key, int value, int price);
  void SetOrangeCount(int count);
  void PriceChecker();
  bool NotEnoughOranges(int price) const;
  // Unlocked by design or by an advert this visit, or bought.
  static bool IsPlayable(const PlayerControl& pc);

  // ---- rewards, offers and the duel request ----
  void CharacterChoice();
  void FreeCharacterButton();
  void PVPChoice();
  platform::Routine PVPCoroutine();

 private:
  // Every press of a menu button goes into the run trace ("button").
  void TraceButtons();
  void CreateCharacters();
  void SelectStoredCharacter();
  void ShowSelection();
  void SetCharacterButtons();
  void ShowCareerButtons();
  void ShowDuelButtons();
  void ShowStatistics();
  // The fader covers the screen, then the level scene loads `delay` seconds later.
  void LeaveForLevel(float delay);
  void PlaySound(const std::string& name);
  void Analytics(const std::string& event);
  void ShowInterstitialAd();
  void ShowRewardedAd();
  void BuyUpgrade(const std::string& suffix, int price, const char* analyticsPrefix);
  void ServeCoinReward();
  void ServeWeaponReward();
  void ServeUnlockReward();
  void ClearRewardIsOver();
  void RestartFighterStopwatch();

  // The stopwatch's routine of the fighter shown now; 0 before the first change.
  uint64_t timerRoutine_ = 0;
};

}  // namespace game
