// The lessons' buttons, the keys that press them, and the ways out of the tutorial.
#include "fighter/CharacterControl.h"
#include "match/UIFader.h"
#include "meta/GlobalVariables.h"
#include "meta/TraceEvents.h"
#include "onboarding/Onbording.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/UiEvents.h"
#include "player/PlayerControl.h"
#include "services/AdsManager.h"
#include "services/GameAnalytics.h"

namespace game {

using platform::GameObject;

namespace {

// Undoes the zero time scale the checks set. StartButton does not need it, since the greeting runs
// with the clock going.
void Resume() { platform::Time::SetTimeScale(1.0f); }

void Analytics(const std::string& name) {
  if (GameAnalytics::gameAnalytics) GameAnalytics::gameAnalytics->LogEvent(name);
}

// Both punch counts go together: the checks read punchCountDelay, while ButtonCheck hides Punch by
// punchesNum.
void ResetPunches(PlayerControl* p) {
  if (!p) return;
  p->punchCountDelay = 0;
  p->punchesNum = 0;
}

// A lesson counts only the moves made since its panel closed, so a move tried early neither
// passes the lesson nor pushes its count past the mark.
void ResetKicks(PlayerControl* p) {
  if (!p) return;
  p->kicksNum = 0;
  p->kickCountDelay = 0;
}
void ResetJumps(PlayerControl* p) {
  if (!p) return;
  p->jumpNum = 0;
  p->jumpCountDelay = 0;
}
void ResetGrabs(PlayerControl* p) {
  if (!p) return;
  p->grabsNum = 0;
  p->grabsCountDelay = 0;
}

}  // namespace

void Onbording::StartButton() {
  // Lets PanellChecker open the defend panel at its next run; that panel reuses EduPanel, so
  // hiding it here lasts only until then.
  isEduPanelClose = true;
  Show(EduPanel, false);
  Lesson(trace::lesson::kGreeting, trace::lesson::kDone);
}

void Onbording::CloseButton() {
  // Stops PanellChecker, which would otherwise open the panel again and stop the clock in the next
  // frame.
  isClose = true;
  Show(EduPanel, false);
  Resume();
  if (playerControl) playerControl->defendNum = 0;
}

void Onbording::CloseButtonPunch() {
  isClose = true;
  // Ends DefendCheckr's repeats and arms PunchChecker. Each later lesson button sets one such
  // flag, which closes the check before it and opens its own.
  isPunch = true;
  Show(Punch, true);
  Show(arrowImage[1], true);
  Show(EduPanel, false);
  Show(Defend, false);
  Resume();
  ResetPunches(playerControl);
}

void Onbording::CloseButtonKick() {
  isKick = true;
  Show(EduPanel, false);
  Show(Punch, false);
  Show(Kick, true);
  Show(arrowImage[2], true);
  Resume();
  // Also brings kicksNum to 0, so ButtonCheck leaves Kick visible until two new kicks are made.
  ResetKicks(playerControl);
}

void Onbording::CloseButtonJump() {
  isJump = true;
  Show(EduPanel, false);
  Show(Kick, true);
  Show(Jump, true);
  Show(arrowImage[3], true);
  Resume();
  // A jumpCountDelay still at 2 would make ButtonCheck hide Jump and Kick again and JumpChecker
  // pass the lesson at once.
  ResetJumps(playerControl);
}

void Onbording::CloseButtonGrab() {
  isGrab = true;
  Show(EduPanel, false);
  Show(Jump, false);
  Show(Grab, true);
  Show(Kick, false);
  Show(arrowImage[4], true);
  Resume();
  ResetPunches(playerControl);
  // WeaponUseCheck needs grabsCountDelay to be exactly 4, so the count has to start from 0 here.
  ResetGrabs(playerControl);
}

void Onbording::WaeponButton() {
  // No punch count is reset here, because WeaponUseCheck has zeroed both in each frame up to this
  // flag. From now on EndChecker counts to 2.
  isWeaponUse = true;
  Show(EduPanel, false);
  Show(Jump, false);
  Show(Grab, false);
  Show(Punch, true);
  Show(arrowImage[1], true);  // the weapon is swung with the punch
  if (weapon.valid() && point) platform::Resources::Spawn(weapon, point->position(), platform::Quat(1, 0, 0, 0));
  Resume();
}

void Onbording::CloseButtonEnd() {
  if (AdsManager::instance) AdsManager::instance->ShowInterstitialAd();
  // Set before the clock restarts, so that EndChecker cannot stop it again or reopen the last
  // panel.
  isOver = true;
  Show(EduPanel, false);
  Show(Jump, false);
  Show(Grab, false);
  Show(arrowImage[4], false);
  Resume();
  if (_uIfader) {
    _uIfader->gameObject()->SetActive(true);
    _uIfader->Fade(UIFader::FADE::FadeOut, 0.3f, 0.0f);
  }
  Lesson(trace::lesson::kEnd, trace::lesson::kDone);
  LoadMenu();
  Analytics("onboarding_win");
}

void Onbording::SkipButton() {
  if (skipping_) return;  // one wait is enough
  // Not cleared again here, so further presses of Escape during the wait start no second routine.
  skipping_ = true;
  StartCoroutine(SkipAfterWait());
}

platform::Routine Onbording::SkipAfterWait() {
  // Game time: a panel holding the game still holds the skip too.
  co_await platform::WaitForSeconds(kSkipWait);
  LoadMenu();
  Analytics("onboarding_skip");
}

void Onbording::LoseButton() {
  // Set before the load, since Start falls back on this value when it finds no manager.
  GlobalVariables::_level = kLevel;
  platform::Engine::Current().scenes().LoadScene(kLevelScene);
}

void Onbording::LoadMenu() { platform::Engine::Current().scenes().LoadScene(GlobalVariables::MenuOrFirstLevel()); }

void Onbording::PressShownButton() {
  using platform::Input;
  using platform::KeyCode;
  const bool pressed =
      Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Z) || Input::GetKeyDown(KeyCode::Space);
  if (!pressed) return;
  // Comes first and returns, so a key pressed on the lose panel does not also close a lesson
  // underneath it.
  if (LosePanel && LosePanel->activeInHierarchy()) {
    LoseButton();
    return;
  }
  // With no panel up the same keys do nothing here, so a key pressed in play does not click a
  // button.
  if (!EduPanel || !EduPanel->activeInHierarchy()) return;
  // The latest lesson's button first: the jump lesson's panel still holds the kick's button.
  for (GameObject* b : {closeButtonOver, weaponButton, closeButtonGrab, closeButtonJump, closeButtonKick,
                        closeButtonPunch, closeButton, startButton}) {
    // One key press clicks one button. With the kick's and the jump's buttons both active, the
    // jump's comes first in the list and CloseButtonJump runs alone.
    if (b && b->activeInHierarchy()) {
      platform::UiEvents::Click(b);
      return;
    }
  }
}

}  // namespace game
