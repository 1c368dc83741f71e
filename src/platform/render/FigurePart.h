#pragma once
// One solid of a figure, in world space. Spheres and boxes are unit meshes scaled by `size`
// inside `transform`; a capsule has diameter size.x and full length size.y along the local y
// of `transform` (which then holds no scale), so its round ends keep their shape.
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace platform {

enum class FigureShape { Sphere, Capsule, RoundedBox, Box };

struct FigurePart {
  std::string_view name;
  FigureShape shape = FigureShape::Sphere;
  Mat4 transform{1.0f};
  Vec3 size{1.0f};
  Color color;
  bool outline = true;
  // Centre of the part in the world.
  Vec3 center() const { return Vec3(transform[3]); }
};

}  // namespace platform
