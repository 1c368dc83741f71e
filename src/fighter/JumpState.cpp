/*
 * Resolves the fighter from the animator's parent on state entry and does nothing without one.
 */
#include "fighter/JumpState.h"

#include "fighter/FighterOfAnimator.h"

namespace game {

void JumpState::OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo&, int) {
  if (CharacterControl* fighter = FighterOfAnimator(animator)) fighter->Jumping();
}

}  // namespace game
