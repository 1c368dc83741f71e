/*
 * Brackets the power-up animation, telling the fighter when its state is entered and left; each
 * hook looks the fighter up anew and skips a missing one.
 */
#include "fighter/PoweringUpScr.h"

#include "fighter/FighterOfAnimator.h"

namespace game {

void PoweringUpScr::OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo&, int) {
  if (CharacterControl* fighter = FighterOfAnimator(animator)) fighter->PoweringUpStart();
}

void PoweringUpScr::OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo&, int) {
  if (CharacterControl* fighter = FighterOfAnimator(animator)) fighter->PoweringUpEnd();
}
}  // namespace game
