/*
 * Drives the opening dialogue from the keyboard by polling the panel's state each frame. Update
 * works out whether the start button is offered or the box is open, sets the visibility of the
 * fight controls from that, and passes key presses to Begin or to the panel. The dialogue's state
 * lives in the panel; this class remembers just the fight controls and whether they are shown.
 */
#include "tutorial/DialogueControls.h"

#include "platform/anim/Animator.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "tutorial/DialogueManager.h"
#include "tutorial/DialogueTrigger.h"

namespace game {

using platform::Input;
using platform::KeyCode;

namespace {

bool ContinuePressed() {
  return Input::GetKeyDown(KeyCode::Z) || Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space);
}

}  // namespace

void DialogueControls::DescribeFields(platform::Fields<DialogueControls>& f) {
  f.Field("_panel", &DialogueControls::_panel)
      .Field("_fightControls", &DialogueControls::_fightControls)
      .Message("Begin", &DialogueControls::Begin);
}

// Without a matching scene object controls_ stays null, and ShowFightControls then does nothing.
void DialogueControls::Start() {
  platform::GameObject* controls = _fightControls.empty() ? nullptr : platform::Objects::Find(_fightControls);
  if (!controls) return;
  controls_ = controls->GetComponent<platform::CanvasGroup>();
  if (!controls_) controls_ = controls->AddComponent<platform::CanvasGroup>();
}

// Writes to the group just when the state changes. Besides hiding the controls it stops them
// taking input, since alpha alone would leave them pressable.
void DialogueControls::ShowFightControls(bool shown) {
  if (!controls_ || shown == controlsShown_) return;
  controlsShown_ = shown;
  controls_->alpha = shown ? 1.0f : 0.0f;
  controls_->interactable = shown;
  controls_->blocksRaycasts = shown;
}

// The button counts as shown while its animator's bool is set, so a panel without that animator
// never offers a start.
bool DialogueControls::StartOffered() const {
  if (!_panel || _panel->IsOpen() || _panel->_dialogueEnded || !_panel->startButtonAnimator) return false;
  return _panel->startButtonAnimator->GetBool(DialogueManager::animBoolName);
}

void DialogueControls::Update() {
  if (!_panel) return;
  // Done before the pause check, so the controls' visibility stays right while the game is paused.
  ShowFightControls(!StartOffered() && !_panel->IsOpen());
  if (platform::Time::timeScale() == 0.0f) return;
  // One branch runs per frame, so the press that opens the dialogue does not also advance its
  // first line. X is tested first and wins over a continue key pressed in the same frame.
  if (_panel->IsOpen()) {
    if (Input::GetKeyDown(KeyCode::X)) {
      _panel->Skip();
    } else if (ContinuePressed()) {
      _panel->DisplayNextSentence();
    }
  } else if (StartOffered() && ContinuePressed()) {
    Begin();
  }
}

// The guard makes repeated presses harmless once the box is open or the dialogue has ended.
void DialogueControls::Begin() {
  if (!_panel || _panel->IsOpen() || _panel->_dialogueEnded) return;
  if (DialogueTrigger* trigger = platform::Objects::FindObjectOfType<DialogueTrigger>()) {
    trigger->TriggerDialogue();
  } else {
    _panel->EndDialogue();
  }
}

}  // namespace game
