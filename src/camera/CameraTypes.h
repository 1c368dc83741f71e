#pragma once
// Registers the camera and effect components by their designer names.

namespace game {

void RegisterCameraTypes();

}  // namespace game
