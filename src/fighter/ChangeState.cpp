#include "fighter/ChangeState.h"

#include "fighter/FighterOfAnimator.h"

namespace game {

void ChangeState::OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo&, int) {
  CharacterControl* fighter = FighterOfAnimator(animator);
  if (!fighter) return;
  const AnimStates s = fighter->_state;
  if (_checkGrabCondition && (s == AnimStates::GRAB || s == AnimStates::GRABBED)) return;
  fighter->SetState(_animStates);
}

}  // namespace game
