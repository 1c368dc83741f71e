#include "platform/ui/UiTypes.h"

#include "platform/assets/FactoryRegistry.h"
#include "platform/input/KeyCodeCodec.h"
#include "platform/input/TouchButton.h"
#include "platform/input/TouchJoystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

void RegisterUiTypes() {
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<RectTransform>("RectTransform");
  ComponentRegistry::Register<Image>("Image");
  ComponentRegistry::Register<Text>("Text");
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
  ComponentRegistry::Register<InputField>("InputField");
  ComponentRegistry::Register<TouchButton>("TouchButton");
  ComponentRegistry::Register<TouchJoystick>("TouchJoystick");
}

}  // namespace platform
