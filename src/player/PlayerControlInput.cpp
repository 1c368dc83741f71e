// The input step: power-up start, combat keys and movement, and the delayed counters.
#include <cmath>

#include "fighter/CharacterControl.h"
#include "meta/MatchInfo.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "player/PlayerControl.h"

namespace game {

using platform::Input;
using platform::KeyCode;

void PlayerControl::UpdateProc() {
  CharacterControl& cc = *_characterControl;
  // The dialogue's keys (Z among them) are not the fight's: stand and listen.
  // The frame after, too: the key that closed the dialogue may still read as pressed.
  const int frame = platform::Time::frameCount();
  if (_inDialogue || frame == lastDialogueFrame_ + 1) {
    if (_inDialogue) lastDialogueFrame_ = frame;
    _axis = platform::Vec3(0.0f);
    Movemet();
    return;
  }
  // The key P starts the power-up in any state, bar full or not; the full bar waits for IDLE.
  // An empty bar refuses both: nothing would be left to drain, so nothing would end it.
  const bool asked = (_powerUpCharacter && cc._state == AnimStates::IDLE) || Input::GetKeyDown(KeyCode::P);
  if (asked && PowerUpBarEmpty()) {
    _powerUpCharacter = false;
  } else if (asked) {
    StartPowerUp();
  }
  // No combat input and no movement while the power-up animation runs.
  if (cc._state == AnimStates::POWERINGUP) return;
  Combat();
  // A back attack under way holds the fighter still for as long as its attack lasts.
  if (cc._backAttack) return;
  Movemet();
}

bool PlayerControl::PowerUpBarEmpty() const { return gamePlayManager && gamePlayManager->PowerUpBarEmpty(); }

void PlayerControl::StartPowerUp() {
  CharacterControl& cc = *_characterControl;
  MakeInaktive(kPowerUpInactive);
  _powerUpCharacter = false;
  _poweredUp = true;
  cc.SetAnimBool("PowerUpMirror", cc._direction < 0);
  cc.SetAnimTrigger("PowerUp");
}

void PlayerControl::Combat() {
  CharacterControl& cc = *_characterControl;
  // Raw values: the dead zone belongs to movement only, so a slight push still aims a back punch.
  _axis.x = Input::GetAxis(Input::kVertical);
  _axis.y = 0.0f;
  _axis.z = Input::GetAxis(Input::kHorizontal);
  const bool arrowHeld = Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::RightArrow) ||
                         Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::DownArrow);
  if (arrowHeld) WaitforInput();

  // The first matching rule wins. Keys are counted whether or not the fighter could act.
  if (Input::GetKey(KeyCode::V)) {
    WaitforInput();
    cc.Defence(true);
    ++defendNum;  // counts frames of holding
  } else if (Input::GetKeyUp(KeyCode::V)) {
    WaitforInput();
    cc.Defence(false);
    ++defendNum;
  } else if (Input::GetKeyDown(KeyCode::Z)) {
    WaitforInput();
    Punch();
    ++punchesNum;
    StartCoroutine(IpunchCount());
  } else if (Input::GetKeyDown(KeyCode::X)) {
    WaitforInput();
    Kick();
    ++kicksNum;
    StartCoroutine(IkickCount());
  } else if (Input::GetKeyDown(KeyCode::C)) {
    WaitforInput();
    cc.GrabCombo();
    ++grabsNum;
    StartCoroutine(IgrabCount());
  } else if (Input::GetKeyDown(KeyCode::Space)) {
    WaitforInput();
    cc.Jump();
    ++jumpNum;
    StartCoroutine(IjumpCount());
  }
}

// The back punch is aimed by the raw axis of this frame; the facing turns only after the back
// combo has started, so the combo sees the old facing.
void PlayerControl::Punch() {
  CharacterControl& cc = *_characterControl;
  if (_axis.z < 0.0f && cc._direction == 1) {
    cc._backAttack = true;
    cc.BackPunchCombo();
    cc._direction = -1;
  } else if (_axis.z > 0.0f && cc._direction == -1) {
    cc._backAttack = true;
    cc.BackPunchCombo();
    cc._direction = 1;
  } else {
    cc.PunchCombo();
  }
}

// The back kick needs the arrow pressed in this same frame: a held arrow gives a plain kick.
void PlayerControl::Kick() {
  CharacterControl& cc = *_characterControl;
  if (Input::GetKeyDown(KeyCode::LeftArrow) && cc._direction == 1) {
    cc._backAttack = true;
    cc.BackKickCombo();
    cc._direction = -1;
  } else if (Input::GetKeyDown(KeyCode::RightArrow) && cc._direction == -1) {
    cc._backAttack = true;
    cc.BackKickCombo();
    cc._direction = 1;
  } else {
    cc.KickCombo();
  }
}

void PlayerControl::Movemet() {
  CharacterControl& cc = *_characterControl;
  if (!cc.CantRotate()) {
    if (_axis.z > kDeadZone) cc._direction = 1;
    if (_axis.z < -kDeadZone) cc._direction = -1;
  }
  // The up/down axis has no dead zone.
  if (_axis.z > -kDeadZone && _axis.z < kDeadZone) _axis.z = 0.0f;
  cc.LookatDirection();
  cc.WalkAnimation(std::fabs(_axis.z) + std::fabs(_axis.x));
  cc.Movement(_axis);
}

// Several of each may run at once: one per key press.
platform::Routine PlayerControl::IpunchCount() {
  co_await platform::WaitForSeconds(delay);
  ++punchCountDelay;
}

platform::Routine PlayerControl::IkickCount() {
  co_await platform::WaitForSeconds(delay);
  ++kickCountDelay;
}

platform::Routine PlayerControl::IgrabCount() {
  co_await platform::WaitForSeconds(1.0f);
  ++grabsCountDelay;
}

platform::Routine PlayerControl::IjumpCount() {
  co_await platform::WaitForSeconds(0.8f);
  ++jumpCountDelay;
}

}  // namespace game
