#pragma once
// Procedural shapes, centred on the origin. Sizes are full extents: a box of size (1, 1, 1)
// spans -0.5..0.5 on each axis, a sphere of diameter 1 has radius 0.5.
#include "platform/render/MeshData.h"

namespace platform {

class MeshBuilder {
 public:
  static MeshData Box(const Vec3& size);
  // A box with its edges bevelled by `bevel` (the rounded, moulded look of the figures).
  static MeshData RoundedBox(const Vec3& size, float bevel, int segments = 16, int rings = 10);
  static MeshData Sphere(float diameter, int segments = 16, int rings = 10);
  // A sphere from an icosahedron whose edges are each cut into `frequency` pieces: triangles of
  // about one size all over, so it follows the curve with far fewer of them than Sphere, whose
  // triangles crowd at the poles.
  static MeshData GeoSphere(float diameter, int frequency);
  // Along y: `height` is the full length, hemispheres included (at least the diameter).
  static MeshData Capsule(float diameter, float height, int segments = 14, int rings = 8);
  // Along y, capped.
  static MeshData Cylinder(float diameter, float height, int segments = 16);
  // In the xz plane, facing +y.
  static MeshData Plane(float width, float depth);
  // In the xz plane, facing +y, a fan of `segments` triangles.
  static MeshData Disc(float diameter, int segments = 24);
};

}  // namespace platform
