#pragma once
// The procedural shapes a MeshRenderer can draw.
#include "platform/assets/CodecFwd.h"

namespace platform {

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane, RoundedBox };

}  // namespace platform

template <>
struct platform::EnumNames<platform::MeshShape> {
  static constexpr const char* names[] = {"Box", "Sphere", "Capsule", "Cylinder", "Plane", "RoundedBox"};
};
