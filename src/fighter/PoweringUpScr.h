#pragma once
// State hook: the power-up animation's start and end (PoweringUpStart, PoweringUpEnd).
#include "platform/anim/Animator.h"

namespace game {

class PoweringUpScr : public platform::StateMachineBehaviour {
 public:
  void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state, int layer) override;
  void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state, int layer) override;
};

}  // namespace game
