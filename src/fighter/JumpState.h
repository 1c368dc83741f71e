#pragma once
// State hook: on entering the jump state, the fighter takes off (Jumping).
#include "platform/anim/Animator.h"

namespace game {

class JumpState : public platform::StateMachineBehaviour {
 public:
  void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state, int layer) override;
};

}  // namespace game
