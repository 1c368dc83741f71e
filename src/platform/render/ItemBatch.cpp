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
// The share of a rounded box's size that its corners are rounded by.
constexpr float kBevel = 0.3f;
using Cut = MeshCut;
// From the finest, per round shape; the first is the cut a close-up needs. Spheres are
// geodesic, cut by how many pieces each edge of the icosahedron is split into; capsules keep
// their rings apart from their segments, since only the round ends need the rings; a cylinder
// has no rings; a rounded box keeps a ring on its equator and a seam on each face's middle, so
// its flat faces stay where they belong.
constexpr int kSphereFrequencies[] = {5, 4, 3, 2, 1};
constexpr Cut kCapsuleCuts[] = {{14, 8}, {12, 8}, {12, 6}, {10, 6}, {8, 6}, {10, 4}, {8, 4}, {6, 4}};
constexpr Cut kCylinderCuts[] = {{16, 1}, {12, 1}, {10, 1}, {8, 1}, {6, 1}};
constexpr Cut kRoundedCuts[] = {{16, 10}, {12, 8}, {8, 6}};

// How far a unit shape's round surface lies from its core (a point, the axis, a capsule's
// spine), and the core's half extents.
struct Rounding {
  float radius;
  Vec3 core;
};

Rounding RoundingOf(MeshShape shape, float diameter, float height) {
  switch (shape) {
    case MeshShape::Cylinder:
      return {0.5f, Vec3(0.0f, 0.5f, 0.0f)};
    case MeshShape::Capsule:
      return {0.5f * diameter, Vec3(0.0f, 0.5f * (height - diameter), 0.0f)};
    case MeshShape::Sphere:
    case MeshShape::RoundedBox:
    case MeshShape::Box:
    case MeshShape::Plane:
      break;
  }
  return {0.5f, Vec3(0.0f)};
}

// How far the middle of an edge between two points of the round surface sinks below it, at
// worst, as a share of the rounding's radius. Measured on the mesh itself, since a geodesic
// sphere's edges and a capsule's across its straight part sag unlike a lat-long sphere's.
float MeasuredSag(const MeshData& mesh, const Rounding& r) {
  const auto distance = [&](const Vec3& p) { return glm::length(p - glm::clamp(p, -r.core, r.core)); };
  const auto onCurve = [&](const Vec3& p) { return std::abs(distance(p) - r.radius) <= 1e-4f * r.radius; };
  float worst = 0.0f;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    for (size_t k = 0; k < 3; ++k) {
      const Vec3& a = mesh.vertices[mesh.indices[i + k]].position;
      const Vec3& b = mesh.vertices[mesh.indices[i + (k + 1) % 3]].position;
      // A cylinder cap's spokes lie on its flat face.
      if (!onCurve(a) || !onCurve(b)) continue;
      worst = std::max(worst, 1.0f - distance(0.5f * (a + b)) / r.radius);
    }
  }
  return worst;
}

MeshData Build(const ItemShape& s);

std::vector<float> Sags(MeshShape shape) {
  // A capsule's sag hardly depends on its length; one of twice its width stands for all.
  constexpr float kDiameter = 0.5f, kHeight = 1.0f;
  std::vector<float> out;
  const auto cuts = [&]() -> size_t {
    switch (shape) {
      case MeshShape::Sphere:
        return std::size(kSphereFrequencies);
      case MeshShape::Capsule:
        return std::size(kCapsuleCuts);
      case MeshShape::Cylinder:
        return std::size(kCylinderCuts);
      case MeshShape::RoundedBox:
        return std::size(kRoundedCuts);
      case MeshShape::Box:
      case MeshShape::Plane:
        break;
    }
    return 0;
  }();
  for (size_t d = 0; d < cuts; ++d) {
    const ItemShape s{shape, static_cast<int>(std::lround(kDiameter * kCapsuleStep)),
                      static_cast<int>(std::lround(kHeight * kCapsuleStep)), static_cast<int>(d)};
    // A rounded box is held to its corners' curve alone: the strips across its flat faces lean
    // in further, which a finer cut hardly mends, as its seams stay where they are.
    out.push_back(shape == MeshShape::RoundedBox ? SphereSag(kRoundedCuts[d])
                                                 : MeasuredSag(Build(s), RoundingOf(shape, kDiameter, kHeight)));
  }
  return out;
}

// Worked out once: every prop in view asks each frame.
const std::vector<float>& SagsOf(MeshShape shape) {
  static const std::map<MeshShape, std::vector<float>> sags = [] {
    std::map<MeshShape, std::vector<float>> out;
    for (MeshShape s : {MeshShape::Sphere, MeshShape::Capsule, MeshShape::Cylinder, MeshShape::RoundedBox,
                        MeshShape::Box, MeshShape::Plane})
      out[s] = Sags(s);
    return out;
  }();
  return sags.at(shape);
}

template <typename T>
const T& Pick(std::span<const T> cuts, int detail) {
  return cuts[static_cast<size_t>(detail)];
}

MeshData Build(const ItemShape& s) {
  switch (s.shape) {
    case MeshShape::Box:
      return MeshBuilder::Box(Vec3(1.0f));
    case MeshShape::Sphere:
      return MeshBuilder::GeoSphere(1.0f, Pick<int>(kSphereFrequencies, s.detail));
    case MeshShape::Capsule: {
      const Cut& cut = Pick<Cut>(kCapsuleCuts, s.detail);
      return MeshBuilder::Capsule(static_cast<float>(s.diameter) / kCapsuleStep,
                                  static_cast<float>(s.height) / kCapsuleStep, cut.segments, cut.rings);
    }
    case MeshShape::Cylinder:
      return MeshBuilder::Cylinder(1.0f, 1.0f, Pick<Cut>(kCylinderCuts, s.detail).segments);
    case MeshShape::Plane:
      return MeshBuilder::Plane(1.0f, 1.0f);
    case MeshShape::RoundedBox: {
      const Cut& cut = Pick<Cut>(kRoundedCuts, s.detail);
      return MeshBuilder::RoundedBox(Vec3(1.0f), kBevel, cut.segments, cut.rings);
    }
  }
  return {};
}

}  // namespace

ItemShape ItemShape::Of(MeshShape shape, float diameter, float height, int detail) {
  const auto cuts = static_cast<int>(SagsOf(shape).size());
  detail = std::clamp(detail, 0, std::max(cuts - 1, 0));
  if (shape != MeshShape::Capsule) return {shape, 0, 0, detail};
  return {shape, static_cast<int>(std::lround(diameter * kCapsuleStep)),
          static_cast<int>(std::lround(height * kCapsuleStep)), detail};
}

int ItemShape::DetailFor(MeshShape shape, float radiusPixels) {
  const std::vector<float>& sags = SagsOf(shape);
  for (int d = static_cast<int>(sags.size()) - 1; d > 0; --d) {
    if (radiusPixels * sags[static_cast<size_t>(d)] <= kMaxSagPixels) return d;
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
