#include "platform/render/ItemBatch.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/MeshBuilder.h"

namespace platform {
namespace {

constexpr float kCapsuleStep = 200.0f;

MeshData Build(const ItemShape& s) {
  switch (s.shape) {
    case MeshShape::Box:
      return MeshBuilder::Box(Vec3(1.0f));
    case MeshShape::Sphere:
      return MeshBuilder::Sphere(1.0f, 20, 12);
    case MeshShape::Capsule:
      return MeshBuilder::Capsule(static_cast<float>(s.diameter) / kCapsuleStep,
                                  static_cast<float>(s.height) / kCapsuleStep);
    case MeshShape::Cylinder:
      return MeshBuilder::Cylinder(1.0f, 1.0f);
    case MeshShape::Plane:
      return MeshBuilder::Plane(1.0f, 1.0f);
    case MeshShape::RoundedBox:
      return MeshBuilder::RoundedBox(Vec3(1.0f), 0.3f);
  }
  return {};
}

}  // namespace

ItemShape ItemShape::Of(MeshShape shape, float diameter, float height) {
  if (shape != MeshShape::Capsule) return {shape, 0, 0};
  return {shape, static_cast<int>(std::lround(diameter * kCapsuleStep)),
          static_cast<int>(std::lround(height * kCapsuleStep))};
}

const MeshData& ItemBatch::ShapeMesh(const ItemShape& shape) {
  // Drawing happens on one thread; map nodes stay put once made.
  static std::map<std::tuple<MeshShape, int, int>, MeshData> meshes;
  const auto key = std::make_tuple(shape.shape, shape.diameter, shape.height);
  auto it = meshes.find(key);
  if (it == meshes.end()) it = meshes.emplace(key, Build(shape)).first;
  return it->second;
}

ItemBatch ItemBatch::Bake(const std::vector<ItemShape>& shapes) {
  ItemBatch out;
  out.key = shapes;
  out.firstIndex.push_back(0);
  for (size_t slot = 0; slot < shapes.size() && slot < static_cast<size_t>(kSlots); ++slot) {
    const MeshData& solid = ShapeMesh(shapes[slot]);
    const auto base = static_cast<uint32_t>(out.mesh.vertices.size());
    for (Vertex v : solid.vertices) {
      v.part = static_cast<float>(slot);
      out.mesh.vertices.push_back(v);
    }
    for (uint32_t i : solid.indices) out.mesh.indices.push_back(base + i);
    out.firstIndex.push_back(static_cast<int>(out.mesh.indices.size()));
  }
  return out;
}

}  // namespace platform
