#pragma once
// The state hooks designer data can name in a controller ("hooks": [{"type": "ChangeState",
// "fields": {...}}]). Game code registers its hook types with their designer fields:
//
//   platform::StateHookRegistry::Register<ChangeState>("ChangeState");   // has DescribeFields
//   platform::StateHookRegistry::RegisterPlain<JumpState>("JumpState");  // no fields
//
// Every animator gets its own instances, created when it loads its controller.
#include "platform/anim/Animator.h"
#include "platform/assets/FactoryRegistry.h"

namespace platform {

using StateHookRegistry = FactoryRegistry<StateMachineBehaviour>;

}  // namespace platform
