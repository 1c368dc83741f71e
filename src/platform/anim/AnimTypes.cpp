#include "platform/anim/AnimTypes.h"

#include "platform/anim/AnimAssetCheck.h"
#include "platform/anim/Animator.h"
#include "platform/anim/RigBuilder.h"
#include "platform/assets/AssetChecks.h"
#include "platform/assets/FactoryRegistry.h"

namespace platform {

void RegisterAnimTypes() {
  ComponentRegistry::Register<Animator>("Animator");
  ComponentRegistry::Register<RigBuilder>("RigBuilder");
  AssetChecks::Register("anim", CheckAnimAssets);
}

}  // namespace platform
