#pragma once
// The check-assets pass over animation data: every clip, controller and rig file parses;
// controllers' default clips and hook types exist; clips key only bones some rig has; and
// every template's Animator controller and RigBuilder rig names a good file.
#include <vector>

#include "platform/assets/AssetError.h"

namespace platform {

class Resources;

void CheckAnimAssets(Resources& resources, std::vector<AssetError>& errors);

}  // namespace platform
