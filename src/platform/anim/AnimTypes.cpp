#include "platform/anim/AnimTypes.h"

namespace platform {

void RegisterAnimTypes() {}

}  // namespace platform
