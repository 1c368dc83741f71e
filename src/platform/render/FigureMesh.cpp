#include "platform/render/FigureMesh.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/render/MeshBuilder.h"

namespace platform {
namespace {

// Capsules keep round ends at any length, so each size (to 5 mm) has a mesh of its own.
constexpr float kCapsuleStep = 200.0f;
// Wider than the outline the ink pass pushes out at any distance the camera holds a fighter.
constexpr float kOutlineMargin = 0.1f;

int Quantize(float v) { return static_cast<int>(std::lround(v * kCapsuleStep)); }

// How finely a part is tessellated, from its thickness: the follow camera shows a fighter at
// about 75 pixels a metre, where a hand or an eye is a few pixels across and a head twenty, so
// small parts get few facets (fewer vertices, and the software rasterizer's vertex stage is
// the dearest part of a crowd). 0 is the finest.
int Detail(const FigurePart& p) {
  const float thickness = p.shape == FigureShape::Capsule ? p.size.x : std::max({p.size.x, p.size.y, p.size.z});
  return thickness >= 0.2f ? 0 : thickness >= 0.12f ? 1 : 2;
}

const MeshData& SolidMesh(const FigurePart& p) {
  static const MeshData spheres[] = {MeshBuilder::Sphere(1.0f, 16, 10), MeshBuilder::Sphere(1.0f, 12, 8),
                                     MeshBuilder::Sphere(1.0f, 8, 6)};
  static const MeshData rounded[] = {MeshBuilder::RoundedBox(Vec3(1.0f), 0.3f, 16, 10),
                                     MeshBuilder::RoundedBox(Vec3(1.0f), 0.3f, 12, 8),
                                     MeshBuilder::RoundedBox(Vec3(1.0f), 0.3f, 8, 6)};
  static const MeshData box = MeshBuilder::Box(Vec3(1.0f));
  static std::map<std::array<int, 3>, MeshData> capsules;
  // Portraits are baked on the atlas's painting threads; map nodes stay put once made.
  static std::mutex capsulesMutex;
  const int detail = Detail(p);
  switch (p.shape) {
    case FigureShape::Sphere:
      return spheres[detail];
    case FigureShape::RoundedBox:
      return rounded[detail];
    case FigureShape::Box:
      return box;
    case FigureShape::Capsule:
      break;
  }
  const std::array<int, 3> key{Quantize(p.size.x), Quantize(p.size.y), detail};
  std::lock_guard lock(capsulesMutex);
  auto it = capsules.find(key);
  if (it == capsules.end()) {
    const int segments = detail == 2 ? 8 : 12;
    it = capsules
             .emplace(key,
                      MeshBuilder::Capsule(static_cast<float>(key[0]) / kCapsuleStep,
                                           static_cast<float>(key[1]) / kCapsuleStep, segments, detail == 2 ? 6 : 8))
             .first;
  }
  return it->second;
}

size_t SlotCount(const std::vector<FigurePart>& parts) {
  return std::min(parts.size(), static_cast<size_t>(FigureMesh::kMaxParts));
}

}  // namespace

std::vector<uint32_t> FigureMesh::KeyOf(const std::vector<FigurePart>& parts) {
  std::vector<uint32_t> key;
  const size_t n = SlotCount(parts);
  key.reserve(n * 6 + 1);
  key.push_back(static_cast<uint32_t>(n));
  for (size_t i = 0; i < n; ++i) {
    const FigurePart& p = parts[i];
    key.push_back(static_cast<uint32_t>(p.shape) | (p.outline ? 0x100u : 0u) | static_cast<uint32_t>(Detail(p)) << 12);
    key.push_back(std::bit_cast<uint32_t>(p.color.r));
    key.push_back(std::bit_cast<uint32_t>(p.color.g));
    key.push_back(std::bit_cast<uint32_t>(p.color.b));
    const bool capsule = p.shape == FigureShape::Capsule;
    key.push_back(capsule ? static_cast<uint32_t>(Quantize(p.size.x)) : 0u);
    key.push_back(capsule ? static_cast<uint32_t>(Quantize(p.size.y)) : 0u);
  }
  return key;
}

FigureMesh FigureMesh::Bake(const std::vector<FigurePart>& parts) {
  FigureMesh out;
  out.key = KeyOf(parts);
  const size_t n = SlotCount(parts);
  for (size_t i = 0; i < n; ++i) out.order.push_back(static_cast<int>(i));
  std::stable_partition(out.order.begin(), out.order.end(),
                        [&](int i) { return parts[static_cast<size_t>(i)].outline; });
  MeshData& mesh = out.mesh;
  for (size_t slot = 0; slot < out.order.size(); ++slot) {
    const FigurePart& p = parts[static_cast<size_t>(out.order[slot])];
    const MeshData& solid = SolidMesh(p);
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
