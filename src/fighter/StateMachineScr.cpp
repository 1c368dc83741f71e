/*
 * Looks the fighter up through the animator's parent on state entry; a missing one is ignored.
 */
#include "fighter/StateMachineScr.h"

#include "fighter/FighterOfAnimator.h"

namespace game {

void StateMachineScr::OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo&, int) {
  if (CharacterControl* fighter = FighterOfAnimator(animator)) fighter->ToIDLE();
}

}  // namespace game
