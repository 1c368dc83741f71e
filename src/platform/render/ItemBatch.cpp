#include "platform/render/ItemBatch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <span>
#include <tuple>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshCut.h"

namespace platform {
namespace {

constexpr float kCapsuleStep = 200.0f;
using Cut = MeshCut;
// From the finest, per round shape; the first is the cut a close-up needs. A cylinder has
// no rings.
constexpr Cut kSphereCuts[] = {{20, 12}, {16, 10}, {12, 8}, {8, 6}};
constexpr Cut kRoundedCuts[] = {{16, 10}, {12, 8}, {8, 6}};
constexpr Cut kCapsuleCuts[] = {{14, 8}, {12, 8}, {8, 6}};
constexpr Cut kCylinderCuts[] = {{16, 1}, {12, 1}, {8, 1}};

std::span<const Cut> CutsOf(MeshShape shape) {
  switch (shape) {
    case MeshShape::Sphere:
      return kSphereCuts;
    case MeshShape::RoundedBox:
      return kRoundedCuts;
    case MeshShape::Capsule:
      return kCapsuleCuts;
    case MeshShape::Cylinder:
      return kCylinderCuts;
    case MeshShape::Box:
    case MeshShape::Plane:
      break;
  }
  return {};
}

float Sag(MeshShape shape, const Cut& cut) { return shape == MeshShape::Cylinder ? CylinderSag(cut) : SphereSag(cut); }

MeshData Build(const ItemShape& s) {
  const std::span<const Cut> cuts = CutsOf(s.shape);
  const Cut cut = cuts.empty() ? Cut{1, 1} : cuts[static_cast<size_t>(s.detail)];
  switch (s.shape) {
    case MeshShape::Box:
      return MeshBuilder::Box(Vec3(1.0f));
    case MeshShape::Sphere:
      return MeshBuilder::Sphere(1.0f, cut.segments, cut.rings);
    case MeshShape::Capsule:
      return MeshBuilder::Capsule(static_cast<float>(s.diameter) / kCapsuleStep,
                                  static_cast<float>(s.height) / kCapsuleStep, cut.segments, cut.rings);
    case MeshShape::Cylinder:
      return MeshBuilder::Cylinder(1.0f, 1.0f, cut.segments);
    case MeshShape::Plane:
      return MeshBuilder::Plane(1.0f, 1.0f);
    case MeshShape::RoundedBox:
      return MeshBuilder::RoundedBox(Vec3(1.0f), 0.3f, cut.segments, cut.rings);
  }
  return {};
}

}  // namespace

ItemShape ItemShape::Of(MeshShape shape, float diameter, float height, int detail) {
  const auto cuts = static_cast<int>(CutsOf(shape).size());
  detail = std::clamp(detail, 0, std::max(cuts - 1, 0));
  if (shape != MeshShape::Capsule) return {shape, 0, 0, detail};
  return {shape, static_cast<int>(std::lround(diameter * kCapsuleStep)),
          static_cast<int>(std::lround(height * kCapsuleStep)), detail};
}

int ItemShape::DetailFor(MeshShape shape, float radiusPixels) {
  const std::span<const Cut> cuts = CutsOf(shape);
  for (int d = static_cast<int>(cuts.size()) - 1; d > 0; --d) {
    if (radiusPixels * Sag(shape, cuts[static_cast<size_t>(d)]) <= kMaxSagPixels) return d;
  }
  return 0;
}

const MeshData& ItemBatch::ShapeMesh(const ItemShape& shape) {
  // Drawing happens on one thread; map nodes stay put once made.
  static std::map<std::tuple<MeshShape, int, int, int>, MeshData> meshes;
  const auto key = std::make_tuple(shape.shape, shape.diameter, shape.height, shape.detail);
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
