#pragma once
// State hook: on entering the idle state, the fighter returns to IDLE (ToIDLE).
#include "platform/anim/Animator.h"

namespace game {

class StateMachineScr : public platform::StateMachineBehaviour {
 public:
  void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state, int layer) override;
};

}  // namespace game
