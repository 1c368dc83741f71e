/*
 * Finds the fighter behind an animator and gives it the configured state on entry, unless a
 * protected hold is running.
 */
#include "fighter/ChangeState.h"
#include "fighter/DataAssetCodec.h"

#include "platform/assets/Fields.h"

#include "fighter/FighterOfAnimator.h"

namespace game {

void ChangeState::OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo&, int) {
  CharacterControl* fighter = FighterOfAnimator(animator);
  if (!fighter) return;
  const AnimStates s = fighter->_state;
  if (_checkGrabCondition && (s == AnimStates::GRAB || s == AnimStates::GRABBED)) return;
  // SetState ignores a state the fighter already has, so re-entering leaves no extra trace.
  fighter->SetState(_animStates);
}

void ChangeState::DescribeFields(platform::Fields<ChangeState>& f) {
  f.Field("_checkGrabCondition", &ChangeState::_checkGrabCondition).Required("_animStates", &ChangeState::_animStates);
}

}  // namespace game
