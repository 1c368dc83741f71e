#pragma once
// State hook: on entry, writes a designer-chosen fighter state (PICK on the pick-up
// animation, AIR on falling states). With _checkGrabCondition a hold's GRAB and GRABBED
// are left in place.
#include "fighter/AnimStates.h"
#include "platform/anim/Animator.h"
#include "platform/assets/CodecFwd.h"

namespace game {

class ChangeState : public platform::StateMachineBehaviour {
 public:
  static void DescribeFields(platform::Fields<ChangeState>& f);
  bool _checkGrabCondition = false;
  AnimStates _animStates = AnimStates::IDLE;

  void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state, int layer) override;
};

}  // namespace game
