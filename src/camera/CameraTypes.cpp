#include "camera/CameraTypes.h"

#include "camera/CamFollow.h"
#include "camera/CamShake.h"
#include "camera/CamSlowMotionDelay.h"
#include "camera/Flicker.h"
#include "platform/assets/FactoryRegistry.h"

namespace game {

void RegisterCameraTypes() {
  using platform::ComponentRegistry;
  OA_REGISTER(ComponentRegistry, CamFollow);
  OA_REGISTER(ComponentRegistry, CamShake);
  OA_REGISTER(ComponentRegistry, CamSlowMotionDelay);
  OA_REGISTER(ComponentRegistry, Flicker);
}

}  // namespace game
