#pragma once
// The level scene's menu controller: shows one of its panels at a time (the HUD with its
// companion panel, pause, game over, level completed), answers their buttons, waits for
// rewarded adverts and leaves the scene with a fade. Panels open and close traced ("panel"),
// and every button of its panels is traced when pressed ("button").
//
// There is no main-menu scene yet: going to the menu loads "Menu" when a scene of that name
// is registered, and otherwise opens level 1 again.
#include <string>
#include <vector>

#include "meta/GlobalVariables.h"
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/routine/Routine.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace game {

class EventManager;
class GamePlayManager;
class PlayerControl;
class PVPOnline;
class UIFader;

class GamePlayMenu : public platform::Behaviour {
 public:
  enum Panel { kHud = 0, kPause = 1, kGameOver = 2, kLevelCompleted = 3, kHudCompanion = 4 };
  static constexpr const char* kGoMenu = "GoMenu";
  static constexpr const char* kMenuScene = GlobalVariables::kMenuScene;
  static constexpr const char* kLevelScene = GlobalVariables::kLevelScene;
  static constexpr float kGoMenuDelay = 0.5f;
  static constexpr float kPausedMusicShare = 0.25f;
  static void DescribeFields(platform::Fields<GamePlayMenu>& f);

  UIFader* _uIfader = nullptr;
  std::vector<platform::GameObject*> _menus;
  GamePlayManager* _gamePlayManager = nullptr;  // set by the match manager
  platform::GameObject* _buttonClicked = nullptr;
  PlayerControl* playerControl = nullptr;
  EventManager* eventManager = nullptr;
  platform::GameObject* PVPWinPanel = nullptr;
  platform::GameObject* PVPLosePanel = nullptr;
  platform::Text* levelText = nullptr;
  platform::Text* loseLevelText = nullptr;
  platform::Text* winLevelText = nullptr;
  platform::GameObject* HealthBarPVP = nullptr;
  PVPOnline* pvpOnline = nullptr;  // found at the first frame; null outside the level scene
  bool _isWin = false;
  bool doubleReward = false;
  bool restartReward = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void OpenMenu(int ind);
  void CloseAllMenus();
  bool MenuIsAlreadyOpen(int ind) const;
  void HUDMenu();
  void PauseMenu();
  void GameOverMenu();
  void LevelCompletedMenu();
  void BackMenu();
  void GoToMenu(platform::GameObject* go);
  void GoMenu();
  void RestartLevel(platform::GameObject* go);
  void RestartLevelExecute();
  void IRestartLevel();
  void NextLevel(platform::GameObject* go);
  void NextLevelExecute();
  void LoadScene(const std::string& name);
  void ReviveForOrange();
  void WatchVideoToRevive();
  void WatchVideoToDoubleOrange();
  void RewardChecker();
  void Revive();
  void DoubleOrange();
  // The designer's buttons call these (a button message carries no object).
  void GoToMenuButton();
  void RestartLevelButton();
  void NextLevelButton();
  // The pause menu's quit button: the back key pauses in a fight, so the quit offer opens here.
  void QuitOffer();

 private:
  int Level() const;
  void Sound(const std::string& name) const;
  void Analytics(const std::string& name) const;
  void MovesMessage() const;
  void QuietMusic(bool quiet);
  void TraceButtons();
  void TraceDuel(const char* what) const;
  platform::Routine FadeOut();
  platform::Routine LoadWhenReady(std::string name);

  float musicVolume_ = -1.0f;  // the music's volume before a pause; negative when not paused
};

}  // namespace game
