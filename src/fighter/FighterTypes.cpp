#include "fighter/FighterTypes.h"

#include "fighter/AnimationEvents.h"
#include "fighter/ChangeState.h"
#include "fighter/CharacterControl.h"
#include "fighter/JumpState.h"
#include "fighter/KnockDownState.h"
#include "fighter/PowerUpScript.h"
#include "fighter/PoweringUpScr.h"
#include "fighter/StateMachineScr.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FactoryRegistry.h"

namespace game {

void RegisterFighterTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<CharacterControl>("CharacterControl");
  ComponentRegistry::Register<AnimationEvents>("AnimationEvents");
  ComponentRegistry::Register<PowerUpScript>("PowerUpScript");

  using Hooks = platform::FactoryRegistry<platform::StateMachineBehaviour>;
  Hooks::Register<ChangeState>("ChangeState");
  Hooks::RegisterPlain<JumpState>("JumpState");
  Hooks::RegisterPlain<KnockDownState>("KnockDownState");
  Hooks::RegisterPlain<StateMachineScr>("StateMachineScr");
  Hooks::RegisterPlain<PoweringUpScr>("PoweringUpScr");
}

}  // namespace game
