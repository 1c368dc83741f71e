/*
 * Enters the camera, flicker, vignette and panel components in the platform's ComponentRegistry,
 * one line per class. RegisterCameraTypes has to run before anything looks these components up
 * there.
 */
#include "camera/CameraTypes.h"

#include "camera/ButtonFlicker.h"
#include "camera/CamFollow.h"
#include "camera/CamShake.h"
#include "camera/CamSlowMotionDelay.h"
#include "camera/ColorEffectScript.h"
#include "camera/DeactivateMe.h"
#include "camera/Flicker.h"
#include "camera/ImageEffectt.h"
#include "camera/RotateStand.h"
#include "camera/UIShowHidePanel.h"
#include "platform/assets/FactoryRegistry.h"

namespace game {

void RegisterCameraTypes() {
  using platform::ComponentRegistry;
  // The class name is the only thing given for each entry, so renaming a class here also touches
  // whatever refers to it by its registered name.
  OA_REGISTER(ComponentRegistry, CamFollow);
  OA_REGISTER(ComponentRegistry, CamShake);
  OA_REGISTER(ComponentRegistry, CamSlowMotionDelay);
  OA_REGISTER(ComponentRegistry, Flicker);
  OA_REGISTER(ComponentRegistry, ButtonFlicker);
  OA_REGISTER(ComponentRegistry, ColorEffectScript);
  OA_REGISTER(ComponentRegistry, ImageEffectt);
  OA_REGISTER(ComponentRegistry, DeactivateMe);
  OA_REGISTER(ComponentRegistry, RotateStand);
  OA_REGISTER(ComponentRegistry, UIShowHidePanel);
}

}  // namespace game
