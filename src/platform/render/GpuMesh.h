#pragma once
// A mesh on the GPU (vertex array, vertex and index buffers). Needs a current GL context.
#include "platform/render/MeshData.h"

namespace platform {

class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& data);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Draw() const;
  // `count` indices from `first`, a part of the mesh.
  void DrawRange(int first, int count) const;
  int indexCount() const { return indexCount_; }

 private:
  unsigned int vao_ = 0, vbo_ = 0, ebo_ = 0;
  int indexCount_ = 0;
};

}  // namespace platform
