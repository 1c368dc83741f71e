/*
 * Gives each concrete UI component its own entry in ComponentRegistry and adds the image check to
 * AssetChecks, all in one call.
 */
#include "platform/ui/UiTypes.h"

#include "platform/assets/AssetChecks.h"
#include "platform/assets/FactoryRegistry.h"
#include "platform/input/KeyCodeCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageChecks.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchJoystick.h"

namespace platform {

// Graphic and Selectable, the types UiSystem searches objects by, get no entry here; a component
// that should be found through the registry needs its own line.
void RegisterUiTypes() {
  OA_REGISTER(ComponentRegistry, Canvas);
  OA_REGISTER(ComponentRegistry, RectTransform);
  OA_REGISTER(ComponentRegistry, Image);
  OA_REGISTER(ComponentRegistry, Text);
  OA_REGISTER(ComponentRegistry, Button);
  OA_REGISTER(ComponentRegistry, CanvasGroup);
  OA_REGISTER(ComponentRegistry, InputField);
  OA_REGISTER(ComponentRegistry, TouchButton);
  OA_REGISTER(ComponentRegistry, TouchJoystick);
  AssetChecks::Register("ui images", &ImageChecks::Check);
}

}  // namespace platform
