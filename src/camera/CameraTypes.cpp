#include "camera/CameraTypes.h"

#include "camera/CamFollow.h"
#include "camera/CamShake.h"
#include "camera/CamSlowMotionDelay.h"
#include "camera/Flicker.h"
#include "platform/assets/FactoryRegistry.h"

namespace game {

void RegisterCameraTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<CamFollow>("CamFollow");
  ComponentRegistry::Register<CamShake>("CamShake");
  ComponentRegistry::Register<CamSlowMotionDelay>("CamSlowMotionDelay");
  ComponentRegistry::Register<Flicker>("Flicker");
}

}  // namespace game
