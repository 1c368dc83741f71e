#pragma once
// The duel level's controller, on the level scene's duel overlay. At creation it draws the
// rival's identity (name, flag and icon, from the designer's lists) anew for every load of the
// level scene; in the duel level it dresses the HUD for a duel (no level bar, no pause, a
// leave button), fills the result panels' upgrade display, and serves their rewarded-ad
// offer: one more step of punch, health and weapon technique, once the advert has closed.
// Outside the duel level it hides its overlay. In a duel the back key is the leave button;
// another duel from a result panel counts as a started duel, as the menu's start does.
//
// Trace: "duel" with what "opponent" (name, index) and "reward" (the three counts after it).
#include <string>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/routine/Routine.h"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace game {

class GamePlayManager;
class GamePlayMenu;
class PlayerControl;

class PVPOnline : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<PVPOnline>& f);
  static constexpr const char* kLevelBarName = "LevelBar";
  static constexpr const char* kOverlayName = "PVP Online";
  static constexpr const char* kButtonPanelTag = "ButtonPanel";
  static constexpr float kLeaveDelay = 0.2f;

  platform::GameObject* LevelBar = nullptr;
  platform::GameObject* PVP = nullptr;
  platform::GameObject* pauseButton = nullptr;
  platform::GameObject* exitButton = nullptr;
  platform::GameObject* healthBarCancel = nullptr;
  int randomNumber = 0;
  std::vector<std::string> randomName;
  std::vector<platform::GameObject*> randomIcon;
  std::vector<platform::GameObject*> randomFlag;
  platform::Text* randomNameText = nullptr;
  // The offers of the win and of the lose panel, hidden once served.
  platform::GameObject* pvpRewardButton = nullptr;
  platform::GameObject* pvpRewardButtonLose = nullptr;
  platform::GameObject* buttonPanel = nullptr;
  GamePlayManager* gamePlayManager = nullptr;
  GamePlayMenu* gamePlayMenu = nullptr;
  PlayerControl* playerControl = nullptr;
  platform::Image* healthFill = nullptr;
  platform::Text* healthText = nullptr;
  platform::Image* punchFill = nullptr;
  platform::Text* punchText = nullptr;
  platform::Image* weaponImage = nullptr;
  platform::Text* weaponText = nullptr;
  platform::Image* healthFillWin = nullptr;
  platform::Text* healthTextWin = nullptr;
  platform::Image* punchFillWin = nullptr;
  platform::Text* punchTextWin = nullptr;
  platform::Image* weaponImageWin = nullptr;
  platform::Text* weaponTextWin = nullptr;
  bool upgHealthRewardWin = false;
  bool upgHealthRewardLose = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // The in-match menus call these when the duel is lost or won.
  void FillUpgradeUI();
  void FillUpgradeUIWin();
  void RewardUpgradeButton();
  void RewardUpgradeButtonWin();
  // Leaving counts a lost duel, whatever the health bars say.
  void ExitButton();
  // Another duel with the same fighter.
  void BackMenu();

  // The rival's name at randomNumber ("" when the list is short).
  std::string RivalName() const;
  // A number in the general format: as many decimals as it needs, none when whole.
  static std::string General(float value);

 private:
  // One result panel's upgrade values.
  struct UpgradeDisplay {
    platform::Image* healthFill;
    platform::Text* healthText;
    platform::Image* punchFill;
    platform::Text* punchText;
    platform::Image* weaponFill;
    platform::Text* weaponText;
  };
  void ShowUpgrades(const UpgradeDisplay& panel);
  bool InDuel() const;
  void DressForDuel();
  void ServeReward(bool win);
  platform::Routine LeaveDuel();
  void CountLeftDuel();
  platform::Routine AnotherDuel();

  bool leaving_ = false;
};

}  // namespace game
