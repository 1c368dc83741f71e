#pragma once
// State hook: on entering the lying state after a knock-down, the fighter lies down (KnockDown).
#include "platform/anim/Animator.h"

namespace game {

class KnockDownState : public platform::StateMachineBehaviour {
 public:
  void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state, int layer) override;
};

}  // namespace game
