#pragma once
// The onboarding tutorial of level 25: one lesson at a time (defend, punch, kick, jump, grab,
// a weapon) with a panel that holds the game still, an arrow at the control it teaches and a
// check that opens the next lesson once the player's move counters show the move was done
// enough. It ends in the main menu, from the last panel or the skip button; a lose panel
// offers level 25 again. In every other level its interface is hidden and no check runs.
//
// The checks fire every frame while their condition holds, so each of their actions may be
// repeated without changing anything; a lesson's button sets the flag that stops its check.
// A check acts only once its own lesson's panel has been closed, and that close starts the
// lesson's counts from nothing: a move tried early neither skips ahead nor pushes a count past
// its mark. The defend lesson has a panel like the others: the `defend` text, `closeButton`.
//
// Keys: while a panel is up, Enter, Z or Space (the gamepad's A) press its button and the
// fighter takes no commands, so the key that closes a panel is never counted as a move;
// Escape is the skip button.
#include <set>
#include <string>
#include <vector>

#include "meta/GlobalVariables.h"
#include "meta/Lessons.h"
#include "onboarding/PromptWords.h"
#include "platform/assets/CodecFwd.h"
#include "platform/assets/Prefab.h"
#include "platform/core/Behaviour.h"
#include "platform/routine/Routine.h"

namespace platform {
class GameObject;
class Text;
class Transform;
}  // namespace platform

namespace game {

class GamePlayManager;
class PlayerControl;
class UIFader;

class Onbording : public platform::Behaviour, public Lessons {
 public:
  static constexpr int kLevel = 25;
  static constexpr float kTypeDelay = 0.05f;  // game seconds a character
  static constexpr int kDefendFrames = 25;
  static constexpr float kSkipWait = 1.0f;
  static constexpr const char* kMenuScene = GlobalVariables::kMenuScene;
  static constexpr const char* kLevelScene = GlobalVariables::kLevelScene;
  static constexpr const char* kHudCompanion = "HUDCompanion";
  static void DescribeFields(platform::Fields<Onbording>& f);
  void ValidateFields(platform::DecodeContext& ctx) const;

  // ---- found in the scene at the first frame ----
  platform::GameObject* HUD = nullptr;
  platform::GameObject* Defend = nullptr;
  platform::GameObject* Punch = nullptr;
  platform::GameObject* Kick = nullptr;
  platform::GameObject* Jump = nullptr;
  platform::GameObject* Grab = nullptr;
  platform::GameObject* EduPanel = nullptr;

  // ---- the interface (designer) ----
  platform::Text* infoText = nullptr;
  std::vector<platform::GameObject*> arrowImage;  // five: at Defend, Punch, Kick, Jump, Grab
  platform::GameObject* startButton = nullptr;
  platform::GameObject* closeButton = nullptr;
  platform::GameObject* closeButtonPunch = nullptr;
  platform::GameObject* closeButtonKick = nullptr;
  platform::GameObject* closeButtonJump = nullptr;
  platform::GameObject* closeButtonGrab = nullptr;
  platform::GameObject* closeButtonOver = nullptr;
  platform::GameObject* onBordingFolder = nullptr;
  platform::GameObject* LosePanel = nullptr;
  platform::GameObject* weaponButton = nullptr;
  platform::Text* continueText = nullptr;  // under the panel's text: how to go on
  platform::Prefab weapon;
  platform::Transform* point = nullptr;  // carried beside the player: where the weapon appears

  // ---- progress ----
  bool isEduPanelClose = false;
  bool isClose = false;
  bool isDefend = false;
  bool isPunch = false;
  bool isKick = false;
  bool isJump = false;
  bool isGrab = false;
  bool isOver = false;
  bool isOnBording = false;
  bool isWeaponUse = false;
  bool kickCheck = false;

  // ---- texts (designer); "{Punch}" and the like name the player's own controls ----
  std::string end, greeting, punch, kick, jump, grab, defend, weaponUse;
  PromptWords keyboardWords, gamepadWords, touchWords;

  PlayerControl* playerControl = nullptr;
  GamePlayManager* gamePlayManager = nullptr;
  UIFader* _uIfader = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // ---- the buttons ----
  void StartButton();
  void CloseButton();
  void CloseButtonPunch();
  void CloseButtonKick();
  void CloseButtonJump();
  void CloseButtonGrab();
  void WaeponButton();
  void CloseButtonEnd();
  void SkipButton();
  void LoseButton();

  platform::Routine TypeSentence(std::string sentence);

  // The words of the device the player used last.
  const PromptWords& Words() const;

 private:
  // ---- the frame's checks, in the order they run ----
  void PanellChecker();
  void DefendCheckr();
  void PunchChecker();
  void KickChecker();
  void JumpChecker();
  void WeaponUseCheck();
  void EndChecker();
  void HealthChecker();
  void ButtonCheck();

  static void Show(platform::GameObject* o, bool shown);  // null-safe: data may leave a part out
  void FindSceneObjects();
  void HideAtStart();
  void SetText(const std::string& text);
  void RefreshWords();
  void PressShownButton();
  void Lesson(const char* name, const char* what);
  void LoadMenu();
  platform::Routine SkipAfterWait();

  platform::GameObject* hudCompanion_ = nullptr;
  std::string shownText_;  // the panel's text as written, before the words are put in
  PromptDevice shownDevice_ = PromptDevice::Keyboard;
  bool typing_ = false;
  bool skipping_ = false;
  std::set<std::string> traced_;  // "name/what" of every lesson step traced
};

}  // namespace game
