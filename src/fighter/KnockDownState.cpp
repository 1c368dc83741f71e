/*
 * Finds the fighter through the animator's parent on state entry; without one the call is skipped.
 */
#include "fighter/KnockDownState.h"

#include "fighter/FighterOfAnimator.h"

namespace game {

void KnockDownState::OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo&, int) {
  if (CharacterControl* fighter = FighterOfAnimator(animator)) fighter->KnockDown();
}

}  // namespace game
