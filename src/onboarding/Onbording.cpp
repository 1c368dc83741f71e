/*
 * Runs the tutorial as a chain of per-frame checks. Outside level 25 Start hides the interface and
 * leaves; otherwise it finds the scene's objects, hides the controls and types the greeting. From
 * DefendCheckr to EndChecker, each check waits for the flag its lesson's button sets and for a
 * count in PlayerControl, then opens the next panel and stops the clock until that panel's button
 * is pressed. The panel's unexpanded text stays in shownText_, so that RefreshWords can word it
 * again for another device.
 */
#include "onboarding/Onbording.h"

#include "fighter/CharacterControl.h"
#include "match/GamePlayManager.h"
#include "match/GamePlayMenu.h"
#include "match/UIFader.h"
#include "meta/GlobalVariables.h"
#include "meta/TraceEvents.h"
#include "onboarding/ButtonHint.h"
#include "platform/assets/DecodeContext.h"
#include "platform/assets/Fields.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "player/PlayerControl.h"

namespace game {

using platform::GameObject;

namespace {

// The HUD's canvas carries the same name as the panel it holds; hiding the canvas would take
// the match's menus and its fader with it, so the panel is the one meant.
GameObject* FindPanel(const std::string& name) {
  GameObject* o = platform::Objects::Find(name);
  if (!o) return nullptr;
  // A canvas HUD holding a panel HUD gives the panel. With no child of that name the object found
  // is used itself.
  platform::Transform* inner = o->transform()->Find(name);
  return inner ? inner->gameObject() : o;
}

}  // namespace

void Onbording::DescribeFields(platform::Fields<Onbording>& f) {
  // continueText is the one field bound with Field and not Required, and RefreshWords tests it for
  // null. The strings are the registered names, so odd spellings such as WaeponButton must stay in
  // step with the data.
  f.Required("infoText", &Onbording::infoText)
      .Required("arrowImage", &Onbording::arrowImage)
      .Required("startButton", &Onbording::startButton)
      .Required("closeButton", &Onbording::closeButton)
      .Required("closeButtonPunch", &Onbording::closeButtonPunch)
      .Required("closeButtonKick", &Onbording::closeButtonKick)
      .Required("closeButtonJump", &Onbording::closeButtonJump)
      .Required("closeButtonGrab", &Onbording::closeButtonGrab)
      .Required("closeButtonOver", &Onbording::closeButtonOver)
      .Required("onBordingFolder", &Onbording::onBordingFolder)
      .Required("LosePanel", &Onbording::LosePanel)
      .Required("weaponButton", &Onbording::weaponButton)
      .Field("continueText", &Onbording::continueText)
      .Required("weapon", &Onbording::weapon)
      .Required("point", &Onbording::point)
      .Required("end", &Onbording::end)
      .Required("greeting", &Onbording::greeting)
      .Required("punch", &Onbording::punch)
      .Required("kick", &Onbording::kick)
      .Required("jump", &Onbording::jump)
      .Required("grab", &Onbording::grab)
      .Required("defend", &Onbording::defend)
      .Required("weaponUse", &Onbording::weaponUse)
      .Required("keyboardWords", &Onbording::keyboardWords)
      .Required("gamepadWords", &Onbording::gamepadWords)
      .Required("touchWords", &Onbording::touchWords)
      .Message("StartButton", &Onbording::StartButton)
      .Message("CloseButton", &Onbording::CloseButton)
      .Message("CloseButtonPunch", &Onbording::CloseButtonPunch)
      .Message("CloseButtonKick", &Onbording::CloseButtonKick)
      .Message("CloseButtonJump", &Onbording::CloseButtonJump)
      .Message("CloseButtonGrab", &Onbording::CloseButtonGrab)
      .Message("WaeponButton", &Onbording::WaeponButton)
      .Message("CloseButtonEnd", &Onbording::CloseButtonEnd)
      .Message("SkipButton", &Onbording::SkipButton)
      .Message("LoseButton", &Onbording::LoseButton);
}

void Onbording::ValidateFields(platform::DecodeContext& ctx) const {
  // The checks and buttons index arrowImage from 0 to 4 without a bounds test, so another length
  // is reported here. A null entry is skipped by Show.
  if (arrowImage.size() != 5) {
    platform::PathScope scope(ctx, "arrowImage");
    ctx.Fail("five arrows: at Defend, Punch, Kick, Jump and Grab");
  }
  const std::pair<const char*, const std::string*> texts[] = {
      {"end", &end},   {"greeting", &greeting}, {"punch", &punch},   {"kick", &kick},
      {"jump", &jump}, {"grab", &grab},         {"defend", &defend}, {"weaponUse", &weaponUse}};
  for (const auto& [name, text] : texts) {
    const std::string unknown = PromptWords::UnknownToken(*text);
    if (unknown.empty()) continue;
    platform::PathScope scope(ctx, name);
    ctx.Fail("a text whose tokens are {Defend}, {Punch}, {Kick}, {Jump}, {Grab} or {Continue}, not " + unknown);
  }
}

void Onbording::Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

// ---- hooks ----

void Onbording::Awake() { gamePlayManager = platform::Objects::FindObjectOfType<GamePlayManager>(); }

void Onbording::Start() {
  if (!gamePlayManager) gamePlayManager = platform::Objects::FindObjectOfType<GamePlayManager>();
  // With no manager found at Awake or here, the level comes from the global, which LoseButton sets
  // before it loads the level again.
  const int level = gamePlayManager ? gamePlayManager->CurrentLevel() : GlobalVariables::_level;
  platform::Log::Info("level " + std::to_string(level));
  if (level != kLevel) {
    Show(onBordingFolder, false);
    return;
  }
  isOnBording = true;
  Show(onBordingFolder, true);
  // Must come before the fade and HideAtStart: it sets _uIfader and the pointers to the controls
  // that are hidden below.
  FindSceneObjects();
  Show(LosePanel, false);
  if (_uIfader) {
    _uIfader->gameObject()->SetActive(true);
    _uIfader->Fade(UIFader::FADE::FadeIn, 1.0f, 0.3f);
  }
  HideAtStart();
  Lesson(trace::lesson::kGreeting, trace::lesson::kStart);
  StartCoroutine(TypeSentence(greeting));
}

void Onbording::FindSceneObjects() {
  if (GameObject* player = platform::Objects::FindWithTag("Player")) {
    playerControl = player->GetComponent<PlayerControl>();
  }
  HUD = FindPanel("HUD");
  // The HUD's companion holds the pause button, whose resume would run a game a lesson holds.
  hudCompanion_ = platform::Objects::Find(kHudCompanion);
  Defend = platform::Objects::Find("Defend");
  Punch = platform::Objects::Find("Punch");
  Kick = platform::Objects::Find("Kick");
  Jump = platform::Objects::Find("Jump");
  Grab = platform::Objects::Find("Grab");
  EduPanel = platform::Objects::Find("EduPanel");
  if (GamePlayMenu* menu = platform::Objects::FindObjectOfType<GamePlayMenu>()) _uIfader = menu->_uIfader;
  // Each arrow's hint pulses the control it points at.
  GameObject* controls[] = {Defend, Punch, Kick, Jump, Grab};
  // Index i means the same lesson in both arrays: arrowImage[1] gets Punch, arrowImage[4] gets
  // Grab. Reordering one alone would pulse the wrong control.
  for (size_t i = 0; i < arrowImage.size() && i < 5; ++i) {
    if (!arrowImage[i]) continue;
    if (ButtonHint* hint = arrowImage[i]->GetComponent<ButtonHint>()) hint->control = controls[i];
  }
  // The weapon of the last lesson appears in front of the player, wherever the lessons took them.
  if (point && playerControl) point->SetParent(playerControl->transform(), false);
}

void Onbording::HideAtStart() {
  for (GameObject* o : {HUD, hudCompanion_, Defend, Punch, Kick, Jump, Grab, startButton, closeButton, closeButtonPunch,
                        closeButtonKick, closeButtonJump, closeButtonGrab, closeButtonOver, weaponButton}) {
    Show(o, false);
  }
  for (GameObject* arrow : arrowImage) Show(arrow, false);
}

// The order matters. PanellChecker sets isDefend, which DefendCheckr reads in the same frame.
// ButtonCheck follows the lesson checks, so its hiding of a control overrules their showing it.
// PressShownButton comes last and sees the buttons as this frame's checks left them.
void Onbording::Update() {
  if (!isOnBording) return;
  PanellChecker();
  DefendCheckr();
  PunchChecker();
  KickChecker();
  JumpChecker();
  WeaponUseCheck();
  EndChecker();
  HealthChecker();
  ButtonCheck();
  RefreshWords();
  if (platform::Input::GetKeyDown(platform::KeyCode::Escape)) SkipButton();
  PressShownButton();
}

void Onbording::LateUpdate() {
  if (!isOnBording || !playerControl || !playerControl->_characterControl) return;
  // Set after the frame's updates, so that the frame whose key closes a panel stays without
  // commands as well.
  playerControl->_characterControl->_dontRun = EduPanel && EduPanel->activeInHierarchy();
}

// Takes the sentence by value because the coroutine needs its own copy across the waits. The words
// are expanded once, before typing starts; 40 one-byte characters then take about 40 x 0.05 = 2
// game seconds.
platform::Routine Onbording::TypeSentence(std::string sentence) {
  typing_ = true;
  Show(EduPanel, true);
  shownText_ = sentence;
  shownDevice_ = DeviceOfSource(platform::Engine::Current().input().lastSource());
  const std::string words = Words().Expand(sentence);
  if (infoText) infoText->text.clear();
  // A byte whose top two bits are 10 continues a UTF-8 character. For é, bytes 0xC3 0xA9, the
  // first is added without a wait because 0xA9 & 0xC0 is 0x80, so no frame shows half a letter.
  for (size_t i = 0; i < words.size(); ++i) {
    if (infoText) infoText->text += words[i];
    // A character of several bytes is typed whole.
    if (i + 1 < words.size() && (static_cast<unsigned char>(words[i + 1]) & 0xC0) == 0x80) continue;
    co_await platform::WaitForSeconds(kTypeDelay);
  }
  typing_ = false;
  Show(startButton, true);
}

// ---- the checks ----

void Onbording::PanellChecker() {
  // Repeats every frame between StartButton and CloseButton. Without the isClose test the panel
  // would open again and the clock would stop as soon as CloseButton had run.
  if (!isEduPanelClose || isClose) return;
  // The defend lesson has its own text and its own close control; the game waits meanwhile.
  Show(startButton, false);
  Show(closeButton, true);
  Show(EduPanel, true);
  SetText(defend);
  isDefend = true;
  platform::Time::SetTimeScale(0.0f);
  Lesson(trace::lesson::kDefend, trace::lesson::kStart);
}

void Onbording::DefendCheckr() {
  // Keeps the arrow and the control shown during the lesson. It is cleared below, so nothing shows
  // Defend again after CloseButtonPunch hides it.
  if (isDefend) {
    Show(arrowImage[0], true);
    Show(Defend, true);
  }
  // CloseButton zeroes defendNum, so the 25 are counted from there: 24 returns, 25 or more goes
  // on. CloseButtonPunch ends the repeats by setting isPunch.
  if (!isClose || !playerControl || playerControl->defendNum < kDefendFrames || isPunch) return;
  isDefend = false;
  Show(arrowImage[0], false);
  Show(closeButton, false);
  Show(closeButtonPunch, true);
  Show(EduPanel, true);
  SetText(punch);
  Show(Punch, true);
  Show(arrowImage[1], true);
  platform::Time::SetTimeScale(0.0f);
  Lesson(trace::lesson::kDefend, trace::lesson::kDone);
  Lesson(trace::lesson::kPunch, trace::lesson::kStart);
}

void Onbording::PunchChecker() {
  // The count must equal 2, not just reach it, so it relies on CloseButtonPunch starting it from
  // 0. The body repeats while the count is 2, until CloseButtonKick sets isKick.
  if (!isPunch || !playerControl || playerControl->punchCountDelay != 2 || isKick) return;
  Show(arrowImage[1], false);
  Show(closeButtonPunch, false);
  Show(closeButtonKick, true);
  SetText(kick);
  Show(EduPanel, true);
  Show(Kick, true);
  Show(arrowImage[2], true);
  platform::Time::SetTimeScale(0.0f);
  Lesson(trace::lesson::kPunch, trace::lesson::kDone);
  Lesson(trace::lesson::kKick, trace::lesson::kStart);
}

void Onbording::KickChecker() {
  if (!isKick || !playerControl || playerControl->kickCountDelay != 2 || isJump) return;
  Show(arrowImage[2], true);
  Show(closeButtonKick, true);
  Show(closeButtonJump, true);
  Show(EduPanel, true);
  SetText(jump);
  Show(Jump, true);
  Show(arrowImage[3], true);
  platform::Time::SetTimeScale(0.0f);
  Lesson(trace::lesson::kKick, trace::lesson::kDone);
  Lesson(trace::lesson::kJump, trace::lesson::kStart);
}

void Onbording::JumpChecker() {
  if (!isJump || !playerControl || playerControl->jumpCountDelay != 2 || isGrab) return;
  // KickChecker leaves the arrows and close buttons of both the kick and the jump lesson shown, so
  // both pairs go off here.
  Show(arrowImage[2], false);
  Show(closeButtonKick, false);
  Show(arrowImage[3], false);
  Show(closeButtonJump, false);
  Show(closeButtonGrab, true);
  Show(EduPanel, true);
  SetText(grab);
  Show(Grab, true);
  Show(arrowImage[4], true);
  platform::Time::SetTimeScale(0.0f);
  Lesson(trace::lesson::kJump, trace::lesson::kDone);
  Lesson(trace::lesson::kGrab, trace::lesson::kStart);
}

void Onbording::WeaponUseCheck() {
  // The mark is 4 here, where the punch, kick and jump checks use 2. CloseButtonGrab starts the
  // count from 0.
  if (!isGrab || !playerControl || playerControl->grabsCountDelay != 4 || isWeaponUse) return;
  SetText(weaponUse);
  // EndChecker waits for punchCountDelay to be 2. Zeroing it every frame until WaeponButton sets
  // isWeaponUse leaves just the punches made after that, and a zero punchesNum keeps ButtonCheck
  // from hiding Punch at once.
  playerControl->punchCountDelay = 0;
  playerControl->punchesNum = 0;
  Show(weaponButton, true);
  Show(closeButtonGrab, false);
  Show(EduPanel, true);
  Show(Grab, false);
  Show(arrowImage[4], false);
  platform::Time::SetTimeScale(0.0f);
  Lesson(trace::lesson::kGrab, trace::lesson::kDone);
  Lesson(trace::lesson::kWeapon, trace::lesson::kStart);
}

void Onbording::EndChecker() {
  // Reads the same punch count as PunchChecker; isWeaponUse is what keeps the second punch of the
  // punch lesson from ending the tutorial.
  if (!playerControl || playerControl->punchCountDelay != 2 || isOver || !isWeaponUse) return;
  Show(weaponButton, false);
  Show(arrowImage[3], false);
  Show(arrowImage[1], false);  // the weapon lesson's own hint
  Show(closeButtonGrab, false);
  Show(closeButtonOver, true);
  Show(EduPanel, true);
  SetText(end);
  Show(Grab, false);
  Show(arrowImage[4], false);
  platform::Time::SetTimeScale(0.0f);
  Lesson(trace::lesson::kWeapon, trace::lesson::kDone);
  Lesson(trace::lesson::kEnd, trace::lesson::kStart);
}

void Onbording::HealthChecker() {
  // Depends on no lesson flag, so a defeat during any lesson brings up the lose panel.
  if (playerControl && playerControl->_characterControl && playerControl->_characterControl->_currentHealth <= 0.0f) {
    Show(LosePanel, true);
  }
}

void Onbording::ButtonCheck() {
  if (!playerControl) return;
  const PlayerControl& p = *playerControl;
  // Each test asks for an exact number, so zeroing a count, as the close buttons do, also lets its
  // control stay visible until the number is reached again.
  if (p.punchesNum == 2) Show(Punch, false);
  if (p.kicksNum == 2 && !kickCheck) Show(Kick, false);
  if (p.jumpCountDelay == 2) {
    Show(Jump, false);
    Show(Kick, false);
  }
  if (p.grabsNum == 5) Show(Grab, false);
  // After the first jump the kick comes back once, for a kick in the air.
  if (p.jumpNum == 1 && !kickCheck) {
    // kickCheck makes this happen once and also turns off the kicksNum test above, which could
    // otherwise hide Kick again in the next frame while kicksNum is still 2.
    Show(Kick, true);
    kickCheck = true;
  }
}

// ---- the panel's words ----

const PromptWords& Onbording::Words() const {
  switch (shownDevice_) {
    case PromptDevice::Gamepad:
      return gamepadWords;
    case PromptDevice::Touch:
      return touchWords;
    case PromptDevice::Keyboard:
      break;
  }
  return keyboardWords;
}

void Onbording::SetText(const std::string& text) {
  // Kept with its tokens, because after Expand they are gone and the text could not be worded for
  // another device.
  shownText_ = text;
  if (infoText) infoText->text = Words().Expand(text);
}

void Onbording::RefreshWords() {
  const PromptDevice device = DeviceOfSource(platform::Engine::Current().input().lastSource());
  if (device != shownDevice_) {
    shownDevice_ = device;
    // While TypeSentence is adding letters the text is left alone: putting in the whole text would
    // get the remaining letters added a second time. Otherwise SetText assigns shownText_ to
    // itself, which std::string allows.
    if (!typing_) SetText(shownText_);
  }
  // How to go on, once there is a button to go on with.
  if (continueText) continueText->text = typing_ ? "" : Words().Continue + " to go on";
}

// The insert does two jobs: it records the step and, through its second value, tells whether the
// step was new.
void Onbording::Lesson(const char* name, const char* what) {
  // The checks repeat their actions every frame; each step is told once.
  if (!traced_.insert(std::string(name) + "/" + what).second) return;
  platform::Trace::Emit(trace::kLesson, {{trace::field::kName, name}, {trace::field::kWhat, what}});
}

}  // namespace game
