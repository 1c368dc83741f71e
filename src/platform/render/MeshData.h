#pragma once
// Triangles on the CPU: what procedural shapes are built into before they go to the GPU.
// Front faces wind counter-clockwise seen from outside in a right-handed reading of the
// coordinates (the renderer accounts for the left-handed view).
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct Vertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  // rgb multiplies the material colour; a is extra emission (lit windows in baked meshes).
  Vec4 color{1.0f, 1.0f, 1.0f, 0.0f};
  // Which of a figure's part matrices moves it (0 in meshes drawn with one matrix).
  float part = 0.0f;
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;

  // Appends another mesh moved by `transform`, its vertex colours replaced by `color`.
  void Append(const MeshData& other, const Mat4& transform, const Vec4& color);
  // Corners of the axis-aligned box around every vertex.
  Vec3 boundsMin() const;
  Vec3 boundsMax() const;
};

}  // namespace platform
