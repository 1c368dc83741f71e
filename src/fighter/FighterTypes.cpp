/*
 * Fills two registries in one call, components in one and animator state hooks in the other.
 */
#include "fighter/FighterTypes.h"

#include "fighter/AnimationEvents.h"
#include "fighter/ChangeState.h"
#include "fighter/CharacterControl.h"
#include "fighter/JumpState.h"
#include "fighter/KnockDownState.h"
#include "fighter/PoweringUpScr.h"
#include "fighter/StateMachineScr.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FactoryRegistry.h"

namespace game {

void RegisterFighterTypes() {
  using platform::ComponentRegistry;
  OA_REGISTER(ComponentRegistry, CharacterControl);
  OA_REGISTER(ComponentRegistry, AnimationEvents);

  using Hooks = platform::FactoryRegistry<platform::StateMachineBehaviour>;
  OA_REGISTER(Hooks, ChangeState);
  // The plain form takes hooks that declare no DescribeFields, such as JumpState, whose class adds
  // nothing but its OnStateEnter override.
  OA_REGISTER_PLAIN(Hooks, JumpState);
  OA_REGISTER_PLAIN(Hooks, KnockDownState);
  OA_REGISTER_PLAIN(Hooks, StateMachineScr);
  OA_REGISTER_PLAIN(Hooks, PoweringUpScr);
}

}  // namespace game
