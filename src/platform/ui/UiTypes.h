#pragma once
// Registers the UI components (Canvas, RectTransform, Image, Text, Button, CanvasGroup,
// InputField) and the touch controls with the component registry.

namespace platform {

void RegisterUiTypes();

}  // namespace platform
