#include "platform/render/FigureMesh.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshCut.h"

namespace platform {
namespace {

// Capsules keep round ends at any length, so each size (to 5 mm) has a mesh of its own.
constexpr float kCapsuleStep = 200.0f;
// Wider than the outline the ink pass pushes out at any distance the camera holds a fighter.
constexpr float kOutlineMargin = 0.1f;

int Quantize(float v) { return static_cast<int>(std::lround(v * kCapsuleStep)); }

// The share of a rounded box's size that its corners are rounded by.
constexpr float kBevel = 0.3f;

using Cut = MeshCut;
// From the finest. Spheres are geodesic, cut by how many pieces each edge of the icosahedron
// is split into; capsules keep their rings apart from their segments, since only the round
// ends need the rings; a rounded box keeps a ring on its equator and a seam on each face's
// middle, so its flat faces stay where they belong.
constexpr int kSphereFrequencies[] = {3, 2, 1};
constexpr Cut kCapsuleCuts[] = {{12, 8}, {12, 6}, {10, 6}, {8, 6}, {10, 4}, {8, 4}, {6, 4}};
constexpr Cut kRoundedCuts[] = {{16, 10}, {12, 8}, {12, 6}, {8, 6}, {8, 4}};

// The radius of the part's roundest curve, in metres.
float CurveRadius(const FigurePart& p) {
  const float largest = std::max({p.size.x, p.size.y, p.size.z});
  switch (p.shape) {
    case FigureShape::Capsule:
      return 0.5f * p.size.x;
    case FigureShape::RoundedBox:
      return kBevel * largest;
    case FigureShape::Sphere:
    case FigureShape::Box:
      break;
  }
  return 0.5f * largest;
}

const MeshData& GeoSphere(size_t detail) {
  static const MeshData spheres[] = {MeshBuilder::GeoSphere(1.0f, kSphereFrequencies[0]),
                                     MeshBuilder::GeoSphere(1.0f, kSphereFrequencies[1]),
                                     MeshBuilder::GeoSphere(1.0f, kSphereFrequencies[2])};
  return spheres[detail];
}

// The coarsest of `count` cuts (0 the finest) that `fits`.
template <typename Fits>
int Coarsest(size_t count, Fits fits) {
  for (size_t d = count - 1; d > 0; --d) {
    if (fits(d)) return static_cast<int>(d);
  }
  return 0;
}

// How finely a part is cut (0 the finest) at its size on screen: the coarsest cut that sinks
// at most kMaxSagPixels below the curve. The follow camera shows a fighter at about 75 pixels
// a metre, where a hand is a few pixels across and a head twenty; the menu's stand shows one
// much closer.
int Detail(const FigurePart& p, float pixelsPerMetre) {
  // Worked out once: every part of every figure asks each frame.
  static const auto sags = [] {
    struct {
      std::array<float, std::size(kSphereFrequencies)> sphere;
      std::array<float, std::size(kCapsuleCuts)> capsule;
      std::array<float, std::size(kRoundedCuts)> rounded, tilt;
    } s{};
    // Measured on spheres of unit radius (the parts' own meshes are a unit across).
    for (size_t d = 0; d < s.sphere.size(); ++d)
      s.sphere[d] = MeshSag(MeshBuilder::GeoSphere(2.0f, kSphereFrequencies[d]));
    for (size_t d = 0; d < s.capsule.size(); ++d) s.capsule[d] = SphereSag(kCapsuleCuts[d]);
    for (size_t d = 0; d < s.rounded.size(); ++d) {
      s.rounded[d] = SphereSag(kRoundedCuts[d]);
      s.tilt[d] = PoleTilt(kRoundedCuts[d]);
    }
    return s;
  }();
  const float radius = CurveRadius(p) * pixelsPerMetre;
  const auto within = [&](const auto& table) {
    return Coarsest(table.size(), [&](size_t d) { return radius * table[d] <= kMaxSagPixels; });
  };
  switch (p.shape) {
    case FigureShape::Box:
      return 0;  // flat faces look the same at any size
    case FigureShape::Sphere:
      return within(sags.sphere);
    case FigureShape::Capsule:
      return within(sags.capsule);
    case FigureShape::RoundedBox: {
      // The tilt of the top and bottom runs along the box's height, rounded by its own share.
      const float tiltRadius = kBevel * p.size.y * pixelsPerMetre;
      return Coarsest(sags.rounded.size(), [&](size_t d) {
        return radius * sags.rounded[d] <= kMaxSagPixels && tiltRadius * sags.tilt[d] <= kMaxSagPixels;
      });
    }
  }
  return 0;
}

const MeshData& RoundedBox(size_t detail) {
  static const auto cuts = [] {
    std::vector<MeshData> out;
    for (const Cut& c : kRoundedCuts) out.push_back(MeshBuilder::RoundedBox(Vec3(1.0f), kBevel, c.segments, c.rings));
    return out;
  }();
  return cuts[detail];
}

const MeshData& SolidMesh(const FigurePart& p, float pixelsPerMetre) {
  static const MeshData box = MeshBuilder::Box(Vec3(1.0f));
  static std::map<std::array<int, 3>, MeshData> capsules;
  // Portraits are baked on the atlas's painting threads; map nodes stay put once made.
  static std::mutex capsulesMutex;
  const auto detail = static_cast<size_t>(Detail(p, pixelsPerMetre));
  switch (p.shape) {
    case FigureShape::Sphere:
      return GeoSphere(detail);
    case FigureShape::RoundedBox:
      return RoundedBox(detail);
    case FigureShape::Box:
      return box;
    case FigureShape::Capsule:
      break;
  }
  const std::array<int, 3> key{Quantize(p.size.x), Quantize(p.size.y), static_cast<int>(detail)};
  std::lock_guard lock(capsulesMutex);
  auto it = capsules.find(key);
  if (it == capsules.end()) {
    const Cut cut = kCapsuleCuts[detail];
    it = capsules
             .emplace(key, MeshBuilder::Capsule(static_cast<float>(key[0]) / kCapsuleStep,
                                                static_cast<float>(key[1]) / kCapsuleStep, cut.segments, cut.rings))
             .first;
  }
  return it->second;
}

size_t SlotCount(const std::vector<FigurePart>& parts) {
  return std::min(parts.size(), static_cast<size_t>(FigureMesh::kMaxParts));
}

}  // namespace

std::vector<uint32_t> FigureMesh::KeyOf(const std::vector<FigurePart>& parts, float pixelsPerMetre) {
  std::vector<uint32_t> key;
  const size_t n = SlotCount(parts);
  key.reserve(n * 6 + 1);
  key.push_back(static_cast<uint32_t>(n));
  for (size_t i = 0; i < n; ++i) {
    const FigurePart& p = parts[i];
    key.push_back(static_cast<uint32_t>(p.shape) | (p.outline ? 0x100u : 0u) |
                  static_cast<uint32_t>(Detail(p, pixelsPerMetre)) << 12);
    key.push_back(std::bit_cast<uint32_t>(p.color.r));
    key.push_back(std::bit_cast<uint32_t>(p.color.g));
    key.push_back(std::bit_cast<uint32_t>(p.color.b));
    const bool capsule = p.shape == FigureShape::Capsule;
    key.push_back(capsule ? static_cast<uint32_t>(Quantize(p.size.x)) : 0u);
    key.push_back(capsule ? static_cast<uint32_t>(Quantize(p.size.y)) : 0u);
  }
  return key;
}

FigureMesh FigureMesh::Bake(const std::vector<FigurePart>& parts, float pixelsPerMetre) {
  FigureMesh out;
  out.key = KeyOf(parts, pixelsPerMetre);
  out.pixelsPerMetre = pixelsPerMetre;
  const size_t n = SlotCount(parts);
  for (size_t i = 0; i < n; ++i) out.order.push_back(static_cast<int>(i));
  std::stable_partition(out.order.begin(), out.order.end(),
                        [&](int i) { return parts[static_cast<size_t>(i)].outline; });
  MeshData& mesh = out.mesh;
  for (size_t slot = 0; slot < out.order.size(); ++slot) {
    const FigurePart& p = parts[static_cast<size_t>(out.order[slot])];
    const MeshData& solid = SolidMesh(p, pixelsPerMetre);
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (const Vertex& v : solid.vertices) {
      mesh.vertices.push_back(
          {v.position, v.normal, Vec4(p.color.r, p.color.g, p.color.b, 0.0f), static_cast<float>(slot)});
    }
    for (uint32_t i : solid.indices) mesh.indices.push_back(base + i);
    if (p.outline) out.outlineIndexCount = static_cast<int>(mesh.indices.size());
  }
  return out;
}

void FigureMesh::PartMatrices(const std::vector<FigurePart>& parts, std::vector<Mat4>& out) const {
  for (int i : order) out.push_back(parts[static_cast<size_t>(i)].transform);
}

void FigureMesh::Bounds(const std::vector<FigurePart>& parts, Vec3& boxMin, Vec3& boxMax) {
  boxMin = Vec3(1e30f);
  boxMax = Vec3(-1e30f);
  for (const FigurePart& p : parts) {
    const float reach = 0.5f * glm::length(p.size) + kOutlineMargin;
    boxMin = glm::min(boxMin, p.center() - Vec3(reach));
    boxMax = glm::max(boxMax, p.center() + Vec3(reach));
  }
}

}  // namespace platform
