/*
 * Makes the animator components creatable through the component registry and adds the animation
 * pass to the asset checks under the name "anim".
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/AnimAssetCheck.h"
#include "platform/anim/Animator.h"
#include "platform/anim/RigBuilder.h"
#include "platform/assets/AssetChecks.h"
#include "platform/assets/FactoryRegistry.h"

namespace platform {

void RegisterAnimTypes() {
  OA_REGISTER(ComponentRegistry, Animator);
  OA_REGISTER(ComponentRegistry, RigBuilder);
  AssetChecks::Register("anim", CheckAnimAssets);
}

}  // namespace platform
