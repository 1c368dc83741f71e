#include "platform/render/StreetBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/render/MeshBuilder.h"

namespace platform {
namespace {

// A fixed hash, so the same layout always lights the same windows.
float Hash01(int a, int b, int c) {
  unsigned int h = static_cast<unsigned int>(a) * 73856093u ^ static_cast<unsigned int>(b) * 19349663u ^
                   static_cast<unsigned int>(c) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

Color Shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

struct Builder {
  const StreetLayout& L;
  std::vector<BackdropPiece> out;

  void Add(MeshShape shape, Vec3 center, Vec3 size, Color color, float emission = 0.0f) {
    out.push_back({shape, center, size, color, emission});
  }

  void Ground() {
    const float length = L.extent.y - L.extent.x;
    const float mid = (L.extent.x + L.extent.y) * 0.5f;
    const float half = L.road.width * 0.5f;
    const auto& pv = L.pavement;
    Add(MeshShape::Box, {0, -0.1f, mid}, {L.road.width, 0.2f, length}, L.road.color);
    for (float z = L.extent.x; z < L.extent.y; z += L.road.laneLength + L.road.laneGap) {
      Add(MeshShape::Box, {0, 0.005f, z + L.road.laneLength * 0.5f}, {0.16f, 0.012f, L.road.laneLength},
          L.road.laneColor);
    }
    // The far side: kerb, then the raised pavement up to the building fronts.
    Add(MeshShape::Box, {-half - pv.kerbWidth * 0.5f, pv.kerbHeight * 0.5f - 0.1f, mid},
        {pv.kerbWidth, pv.kerbHeight + 0.2f, length}, pv.kerbColor);
    Add(MeshShape::Box, {-half - pv.kerbWidth - pv.width * 0.5f, pv.kerbHeight * 0.5f - 0.1f, mid},
        {pv.width, pv.kerbHeight + 0.2f, length}, pv.color);
    // The near side, under the camera.
    Add(MeshShape::Box, {half + pv.kerbWidth * 0.5f, pv.kerbHeight * 0.5f - 0.1f, mid},
        {pv.kerbWidth, pv.kerbHeight + 0.2f, length}, pv.kerbColor);
    Add(MeshShape::Box, {half + pv.kerbWidth + 8.0f, pv.kerbHeight * 0.5f - 0.1f, mid},
        {16.0f, pv.kerbHeight + 0.2f, length}, Shade(pv.color, 0.85f));
  }

  float FrontX() const { return -L.road.width * 0.5f - L.pavement.kerbWidth - L.pavement.width; }

  void Windows(int building, float front, float z0, float width, float height) {
    const auto& w = L.buildings.windows;
    const int cols = std::max(1, static_cast<int>((width - 1.0f) / w.spacingX));
    const float first = z0 + (width - static_cast<float>(cols - 1) * w.spacingX) * 0.5f;
    int row = 0;
    for (float y = w.spacingY * 0.9f + L.pavement.kerbHeight; y + w.size.y < height - 0.8f; y += w.spacingY, ++row) {
      for (int c = 0; c < cols; ++c) {
        const bool lit = Hash01(building, row, c) < w.litChance;
        Add(MeshShape::Box, {front + 0.04f, y + w.size.y * 0.5f, first + static_cast<float>(c) * w.spacingX},
            {0.08f, w.size.y, w.size.x}, lit ? w.lit : w.dark, lit ? w.glow : 0.0f);
      }
    }
  }

  void Buildings() {
    const auto& b = L.buildings;
    const float front = FrontX();
    const float base = L.pavement.kerbHeight - 0.1f;
    int i = 0;
    for (float z = L.extent.x; z < L.extent.y; ++i) {
      const float width = b.widths[static_cast<size_t>(i) % b.widths.size()];
      const float height = b.heights[static_cast<size_t>(i * 3 + 1) % b.heights.size()];
      const Color color = b.colors[static_cast<size_t>(i) % b.colors.size()];
      Add(MeshShape::Box, {front - b.depth * 0.5f, base + height * 0.5f, z + width * 0.5f}, {b.depth, height, width},
          color);
      Add(MeshShape::Box, {front - b.depth * 0.5f + 0.15f, base + height + 0.2f, z + width * 0.5f},
          {b.depth + 0.3f, 0.4f, width + 0.3f}, Shade(color, 0.6f));
      // A shop door at street level.
      Add(MeshShape::Box, {front + 0.04f, base + 1.2f, z + width * 0.3f}, {0.08f, 2.4f, 1.4f}, Shade(color, 0.35f));
      Windows(i, front, z, width, height);
      // The skyline behind, taller and fogged.
      const float far = b.heights[static_cast<size_t>(i * 5 + 2) % b.heights.size()] * 1.7f;
      Add(MeshShape::Box, {front - b.depth - 14.0f, far * 0.5f, z + width * 0.5f}, {6.0f, far, width * 0.9f},
          Shade(b.colors[static_cast<size_t>(i + 1) % b.colors.size()], 0.45f));
      z += width + b.gap;
    }
  }

  void Lamps() {
    const auto& lp = L.lamps;
    const float x = -L.road.width * 0.5f - L.pavement.kerbWidth - 0.6f;
    const float base = L.pavement.kerbHeight - 0.1f;
    for (float z = L.extent.x + lp.spacing * 0.5f; z < L.extent.y; z += lp.spacing) {
      Add(MeshShape::Cylinder, {x, base + lp.height * 0.5f, z}, {0.16f, lp.height, 0.16f}, lp.pole);
      Add(MeshShape::Box, {x + 0.6f, base + lp.height, z}, {1.3f, 0.12f, 0.12f}, lp.pole);
      Add(MeshShape::Sphere, {x + 1.2f, base + lp.height - 0.12f, z}, Vec3(0.38f), lp.light, lp.glow);
    }
  }

  void Props() {
    for (const StreetProp& p : L.props) {
      Vec3 at = p.position + Vec3(0, p.size.y * 0.5f, 0);
      do {
        Add(p.shape, at, p.size, p.color, p.emission);
        at.z += p.repeat;
      } while (p.repeat > 0.0f && at.z <= L.extent.y);
    }
  }
};

const MeshData& UnitMesh(MeshShape shape) {
  static const MeshData box = MeshBuilder::Box(Vec3(1.0f));
  static const MeshData sphere = MeshBuilder::Sphere(1.0f, 12, 8);
  static const MeshData capsule = MeshBuilder::Capsule(1.0f, 2.0f, 12, 8);
  static const MeshData cylinder = MeshBuilder::Cylinder(1.0f, 1.0f, 12);
  static const MeshData plane = MeshBuilder::Plane(1.0f, 1.0f);
  static const MeshData rounded = MeshBuilder::RoundedBox(Vec3(1.0f), 0.15f);
  switch (shape) {
    case MeshShape::Sphere: return sphere;
    case MeshShape::Capsule: return capsule;
    case MeshShape::Cylinder: return cylinder;
    case MeshShape::Plane: return plane;
    case MeshShape::RoundedBox: return rounded;
    case MeshShape::Box: break;
  }
  return box;
}

}  // namespace

std::vector<BackdropPiece> StreetBuilder::Pieces(const StreetLayout& layout) {
  Builder b{layout, {}};
  b.Ground();
  b.Buildings();
  b.Lamps();
  b.Props();
  return std::move(b.out);
}

MeshData StreetBuilder::Bake(const std::vector<BackdropPiece>& pieces) {
  // The street is seen from +x: pieces whose front is nearer go first, so the depth test hides
  // what lies behind them (the wall behind a window, the skyline behind a house) before it is
  // shaded. Opaque pieces look the same in any order, but for the odd pixel where two meet at
  // exactly the same depth.
  std::vector<const BackdropPiece*> order;
  order.reserve(pieces.size());
  for (const BackdropPiece& p : pieces) order.push_back(&p);
  std::stable_sort(order.begin(), order.end(), [](const BackdropPiece* a, const BackdropPiece* b) {
    return a->center.x + a->size.x * 0.5f > b->center.x + b->size.x * 0.5f;
  });
  MeshData mesh;
  for (const BackdropPiece* piece : order) {
    const BackdropPiece& p = *piece;
    const Vec3 size = p.shape == MeshShape::Capsule ? Vec3(p.size.x, p.size.y * 0.5f, p.size.z) : p.size;
    const Mat4 m = glm::scale(glm::translate(Mat4(1.0f), p.center), size);
    mesh.Append(UnitMesh(p.shape), m, Vec4(p.color.r, p.color.g, p.color.b, p.emission));
  }
  return mesh;
}

}  // namespace platform
