#pragma once
// The state hooks designer data can name in a controller ("hooks": [{"type": "ChangeState",
// "fields": {...}}]). Game code registers its hook types with their designer fields:
//
//   OA_REGISTER(platform::StateHookRegistry, ChangeState);   // has DescribeFields
//   OA_REGISTER_PLAIN(platform::StateHookRegistry, JumpState);  // no fields
//
// Every animator gets its own instances, created when it loads its controller.
#include "platform/anim/Animator.h"
#include "platform/assets/FactoryRegistry.h"

namespace platform {

using StateHookRegistry = FactoryRegistry<StateMachineBehaviour>;

}  // namespace platform
