#pragma once
// Registration of the animator component and the checks of clip and controller assets.

namespace platform {

void RegisterAnimTypes();

}  // namespace platform
