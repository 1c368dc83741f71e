#include "platform/render/StreetBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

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

  // The road, kerbs and pavements form a slab the follow camera always stands above, over the
  // near pavement.
  void AddGround(Vec3 center, Vec3 size, Color color) {
    Add(MeshShape::Box, center, size, color);
    out.back().ground = true;
  }

  void Ground() {
    const float length = L.extent.y - L.extent.x;
    const float mid = (L.extent.x + L.extent.y) * 0.5f;
    const float half = L.road.width * 0.5f;
    const auto& pv = L.pavement;
    AddGround({0, -0.1f, mid}, {L.road.width, 0.2f, length}, L.road.color);
    for (float z = L.extent.x; z < L.extent.y; z += L.road.laneLength + L.road.laneGap) {
      Add(MeshShape::Box, {0, 0.005f, z + L.road.laneLength * 0.5f}, {0.16f, 0.012f, L.road.laneLength},
          L.road.laneColor);
    }
    // The far side: kerb, then the raised pavement up to the building fronts.
    AddGround({-half - pv.kerbWidth * 0.5f, pv.kerbHeight * 0.5f - 0.1f, mid},
              {pv.kerbWidth, pv.kerbHeight + 0.2f, length}, pv.kerbColor);
    AddGround({-half - pv.kerbWidth - pv.width * 0.5f, pv.kerbHeight * 0.5f - 0.1f, mid},
              {pv.width, pv.kerbHeight + 0.2f, length}, pv.color);
    // The near side, under the camera.
    AddGround({half + pv.kerbWidth * 0.5f, pv.kerbHeight * 0.5f - 0.1f, mid},
              {pv.kerbWidth, pv.kerbHeight + 0.2f, length}, pv.kerbColor);
    AddGround({half + pv.kerbWidth + 8.0f, pv.kerbHeight * 0.5f - 0.1f, mid}, {16.0f, pv.kerbHeight + 0.2f, length},
              Shade(pv.color, 0.85f));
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
    case MeshShape::Sphere:
      return sphere;
    case MeshShape::Capsule:
      return capsule;
    case MeshShape::Cylinder:
      return cylinder;
    case MeshShape::Plane:
      return plane;
    case MeshShape::RoundedBox:
      return rounded;
    case MeshShape::Box:
      break;
  }
  return box;
}

// The chunk a piece is drawn with: by its centre along the street; pieces longer than a chunk
// (the road, the pavements) all go into the first one.
float FrontOf(const BackdropPiece& p) { return p.center.x + p.size.x * 0.5f; }

bool RunsTheStreetsLength(const BackdropPiece& p) { return p.size.z > StreetBuilder::kChunkLength; }

// Chunks go by depth first, then along the street: drawn in that order, everything nearer
// the street side than a piece is drawn before it, across chunks too (a house hides the
// skyline of the next chunk along, which perspective slides behind it).
using ChunkKey = std::pair<int, int>;
ChunkKey ChunkOf(const BackdropPiece& p) {
  if (RunsTheStreetsLength(p)) return {std::numeric_limits<int>::min(), 0};
  return {-static_cast<int>(std::floor(FrontOf(p) / StreetBuilder::kLayerDepth)),
          static_cast<int>(std::floor(p.center.z / StreetBuilder::kChunkLength))};
}

// Whether a triangle of a piece can show an outline. The side view keeps the camera in front
// of the street (+x), so faces turned toward it are always seen from the front and never
// drawn by the outline pass; leaving them out spares the vertex stage their corners.
bool ShowsOutline(const Vec3& normal) { return normal.x <= 0.8f; }

// Of a large face, the outline pass needs only a rim along its edges: the pushed-out face
// shows only where it peeks past the piece's edge, and its inside is hidden behind the piece
// itself (the street's back faces would otherwise fill the screen a second time). The rim is
// wider than that strip at all but the most grazing angles the side view meets.
constexpr float kInkRim = 1.0f;
// A face turned away from the street (-x) is seen from the camera's side at most about 40
// degrees off its normal, so its pushed-out copy peeks past its edge by less than the
// outline's width (a tenth of a metre on the far skyline): a much thinner rim holds that.
// Those faces are the houses' and the skyline's backs, the largest the outline pass draws.
constexpr float kInkRimTurnedAway = 0.3f;

// How far the outline pass pushes a face out: at least its width at 2.5 m from the camera,
// at most where the fog still leaves it visible.
constexpr float kNearestPush = 0.005f;
constexpr float kFarthestPush = 0.25f;

// A rim's width along one way across a face: at most half the face, in whole centimetres, as
// the outline pass reads it back from RimCorner.
float RimWidth(float rim, float across) { return std::floor(std::min(rim, 0.5f * across) * 100.0f) / 100.0f; }

// A rim's inner corner tells the outline pass how it stands to the face's corner, so that the
// pass can draw each rim only as wide as the face peeks out past that edge this frame
// (kSceneryInkVertex reads it). The face's two axes are the other two axes than its normal's,
// in order (x, y, z); the code is 1 + which ways it lies along them (a bit each, set for +)
// + 4 * (its distance along the first axis + 128 * along the second, in centimetres).
// Everything else carries 0 there.
float RimCorner(const Vec3& normal, const Vec3& offset) {
  const int axis = std::abs(normal.x) > 0.5f ? 0 : (std::abs(normal.y) > 0.5f ? 1 : 2);
  const int a = axis == 0 ? 1 : 0, b = axis == 2 ? 1 : 2;
  const float ways = (offset[a] > 0.0f ? 1.0f : 0.0f) + (offset[b] > 0.0f ? 2.0f : 0.0f);
  const float along = std::round(std::abs(offset[a]) * 100.0f), across = std::round(std::abs(offset[b]) * 100.0f);
  return 1.0f + ways + 4.0f * (along + 128.0f * across);
}

struct SolidBox {
  Vec3 lo, hi;
};

// Whether a face of a box, pushed out by any width the outline pass uses, lies strictly inside
// another box: a window's back sinks into the wall behind it, where nothing outside can see it.
bool SinksIntoASolid(const Vec3 (&p)[4], const Vec3& normal, const std::vector<SolidBox>& solids) {
  Vec3 lo(1e30f), hi(-1e30f);
  for (const Vec3& q : p) {
    for (const float push : {kNearestPush, kFarthestPush}) {
      lo = glm::min(lo, q + normal * push);
      hi = glm::max(hi, q + normal * push);
    }
  }
  // On the solid's surface counts as inside: the ink there lies at the depth of that surface,
  // which the depth test keeps in front (a pavement's side pressed against the kerb).
  constexpr float kOnSurface = 1e-4f;
  return std::any_of(solids.begin(), solids.end(), [&](const SolidBox& s) {
    return glm::all(glm::greaterThanEqual(lo, s.lo - kOnSurface)) &&
           glm::all(glm::lessThanEqual(hi, s.hi + kOnSurface));
  });
}

// Whether a face of a box lies on or inside another box that goes on past it in front: the
// kerb's side against the pavement, the road's side against the kerb, a house's top under its
// cornice. Any ray that reaches such a face passes through that box first, whose own faces
// are drawn instead, so the face can never show from anywhere outside. The solid has to reach
// past the face, so two boxes that only touch, or stand in the same place, keep their faces.
bool UnderASolid(const Vec3 (&p)[4], const Vec3& normal, const std::vector<SolidBox>& solids) {
  const int axis = std::abs(normal.x) > 0.5f ? 0 : (std::abs(normal.y) > 0.5f ? 1 : 2);
  const float out = normal[axis] > 0.0f ? 1.0f : -1.0f;
  const float plane = out * p[0][axis];
  Vec3 lo(1e30f), hi(-1e30f);
  for (const Vec3& q : p) {
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  constexpr float kOnSurface = 1e-4f;
  return std::any_of(solids.begin(), solids.end(), [&](const SolidBox& s) {
    for (int k = 0; k < 3; ++k) {
      if (k == axis) continue;
      if (lo[k] < s.lo[k] - kOnSurface || hi[k] > s.hi[k] + kOnSurface) return false;
    }
    const float near = out > 0.0f ? s.lo[axis] : -s.hi[axis];
    const float far = out > 0.0f ? s.hi[axis] : -s.lo[axis];
    return near <= plane + kOnSurface && far > plane + kOnSurface;
  });
}

// Takes the box's faces that lie under another box out of the shaded pass; their corners
// stay, for the outline pass.
void DropFacesUnderSolids(MeshData& mesh, uint32_t base, size_t firstIndex, const std::vector<SolidBox>& solids) {
  std::vector<uint32_t> kept;
  for (uint32_t f = 0; f < 6; ++f) {
    Vec3 p[4];
    for (uint32_t k = 0; k < 4; ++k) p[k] = mesh.vertices[base + 4 * f + k].position;
    if (UnderASolid(p, mesh.vertices[base + 4 * f].normal, solids)) continue;
    const auto from = mesh.indices.begin() + static_cast<std::ptrdiff_t>(firstIndex + 6 * f);
    kept.insert(kept.end(), from, from + 6);
  }
  mesh.indices.resize(firstIndex);
  mesh.indices.insert(mesh.indices.end(), kept.begin(), kept.end());
}

void AppendBoxInk(MeshData& mesh, uint32_t base, std::vector<uint32_t>& ink, const std::vector<SolidBox>& solids,
                  bool ground) {
  // A box is six quads of four corners each, in order around the face.
  for (uint32_t f = base; f < base + 24; f += 4) {
    const Vertex corner = mesh.vertices[f];
    if (!ShowsOutline(corner.normal)) continue;
    Vec3 p[4];
    for (uint32_t k = 0; k < 4; ++k) p[k] = mesh.vertices[f + k].position;
    const bool down = corner.normal.y < -0.8f;
    if (down && ground) continue;
    // Only faces turned away from the street or down can sink into what stands behind or
    // under them.
    if ((corner.normal.x < -0.8f || down) && SinksIntoASolid(p, corner.normal, solids)) continue;
    const Vec3 u = p[1] - p[0], v = p[3] - p[0];
    const float rim = corner.normal.x < -0.8f ? kInkRimTurnedAway : kInkRim;
    // Small faces stay whole, which spares the vertex stage the rim's extra corners.
    if (glm::length(u) < 4.0f * kInkRim && glm::length(v) < 4.0f * kInkRim) {
      ink.insert(ink.end(), {f, f + 1, f + 2, f, f + 2, f + 3});
      continue;
    }
    // Across a narrow face (a kerb's back) the rims of its two long edges meet in the middle.
    const Vec3 du = glm::normalize(u) * RimWidth(rim, glm::length(u)),
               dv = glm::normalize(v) * RimWidth(rim, glm::length(v));
    const Vec3 inner[4] = {p[0] + du + dv, p[1] - du + dv, p[2] - du - dv, p[3] + du - dv};
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    for (uint32_t k = 0; k < 4; ++k) {
      Vertex w = corner;
      w.position = inner[k];
      w.part = RimCorner(corner.normal, inner[k] - p[k]);
      mesh.vertices.push_back(w);
    }
    for (uint32_t k = 0; k < 4; ++k) {
      const uint32_t a = f + k, b = f + (k + 1) % 4, c = first + (k + 1) % 4, d = first + k;
      ink.insert(ink.end(), {a, b, c, a, c, d});
    }
  }
}

// Narrower faces than this are no occluders, however long: a lane's stripe lies on the road,
// which covers its pixels anyway. The kerbs' faces and a roof's front edge are wider, and
// close the seams between the road, the pavements and the house fronts.
constexpr float kOccluderWidth = 0.3f;

void AppendBoxOccluders(const MeshData& mesh, uint32_t base, std::vector<StreetFace>& occluders) {
  for (uint32_t f = base; f < base + 24; f += 4) {
    StreetFace face;
    for (uint32_t k = 0; k < 4; ++k) face.corners[k] = mesh.vertices[f + k].position;
    face.normal = mesh.vertices[f].normal;
    const float u = glm::length(face.corners[1] - face.corners[0]);
    const float v = glm::length(face.corners[3] - face.corners[0]);
    if (std::max(u, v) >= StreetBuilder::kOccluderSize && std::min(u, v) >= kOccluderWidth) {
      occluders.push_back(face);
    }
  }
}

struct BakeOutput {
  const std::vector<SolidBox>& solids;
  MeshData& mesh;
  std::vector<uint32_t>& ink;
  std::vector<StreetFace>& occluders;
};

// A long ground piece is shaded in cuts along the street, so that the cuts near the camera can
// be told from those the fog reaches; its outline and what it hides of the sky stay whole.
enum class PieceUse { Whole, OutlineOnly, ShadedCut };

// What of a piece goes into a chunk; a cut covers z0..z1 of its piece.
struct ChunkEntry {
  const BackdropPiece* piece = nullptr;
  PieceUse use = PieceUse::Whole;
  float z0 = 0.0f, z1 = 0.0f;
};

bool IsCutGround(const BackdropPiece& p) { return p.ground && p.shape == MeshShape::Box && RunsTheStreetsLength(p); }

// The cuts' ends along the piece, evenly spaced. Pieces running the same length get the very
// same ends, so the cuts of the road, the kerbs and the pavements meet corner to corner where
// their tops share an edge: no corner of one lies on the middle of another's edge.
std::vector<float> GroundCutEnds(const BackdropPiece& p) {
  const float lo = p.center.z - p.size.z * 0.5f, hi = p.center.z + p.size.z * 0.5f;
  const int n = std::max(1, static_cast<int>(std::lround((hi - lo) / StreetBuilder::kGroundCut)));
  std::vector<float> ends;
  for (int k = 0; k < n; ++k) ends.push_back(lo + (hi - lo) * static_cast<float>(k) / static_cast<float>(n));
  ends.push_back(hi);
  return ends;
}

// Sets a cut's corners to its ends exactly, as a box scaled to each cut would round them each
// its own way and leave a hair between neighbours.
void SnapCutEnds(MeshData& mesh, uint32_t firstVertex, float z0, float z1) {
  const float mid = (z0 + z1) * 0.5f;
  for (size_t v = firstVertex; v < mesh.vertices.size(); ++v) {
    float& z = mesh.vertices[v].position.z;
    z = z < mid ? z0 : z1;
  }
}

void AppendPiece(const ChunkEntry& entry, BakeOutput out) {
  const BackdropPiece& p = *entry.piece;
  MeshData& mesh = out.mesh;
  std::vector<uint32_t>& ink = out.ink;
  Vec3 center = p.center, size = p.shape == MeshShape::Capsule ? Vec3(p.size.x, p.size.y * 0.5f, p.size.z) : p.size;
  if (entry.use == PieceUse::ShadedCut) {
    center.z = (entry.z0 + entry.z1) * 0.5f;
    size.z = entry.z1 - entry.z0;
  }
  const Mat4 m = glm::scale(glm::translate(Mat4(1.0f), center), size);
  const size_t firstIndex = mesh.indices.size();
  const auto firstVertex = static_cast<uint32_t>(mesh.vertices.size());
  mesh.Append(UnitMesh(p.shape), m, Vec4(p.color.r, p.color.g, p.color.b, p.emission));
  if (entry.use == PieceUse::ShadedCut) {
    SnapCutEnds(mesh, firstVertex, entry.z0, entry.z1);
    // The ends between cuts lie inside the whole piece, among the solids: they go here.
    DropFacesUnderSolids(mesh, firstVertex, firstIndex, out.solids);
    return;
  }
  if (p.shape == MeshShape::Box) {
    AppendBoxOccluders(mesh, firstVertex, out.occluders);
    DropFacesUnderSolids(mesh, firstVertex, firstIndex, out.solids);
    AppendBoxInk(mesh, firstVertex, ink, out.solids, p.ground);
    if (entry.use == PieceUse::OutlineOnly) mesh.indices.resize(firstIndex);
    return;
  }
  for (size_t i = firstIndex; i + 2 < mesh.indices.size(); i += 3) {
    const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    const Vec3 n = mesh.vertices[a].normal + mesh.vertices[b].normal + mesh.vertices[c].normal;
    if (ShowsOutline(glm::normalize(n))) ink.insert(ink.end(), {a, b, c});
  }
}

// Sorts the box triangles from `from` on into the fronts, then the other sides, then the upward
// ones, keeping their order within each; returns how many indices the fronts and the sides take.
std::pair<int, int> SortFrontsSidesTops(MeshData& mesh, size_t from) {
  std::vector<std::array<uint32_t, 3>> triangles;
  for (size_t i = from; i + 2 < mesh.indices.size(); i += 3) {
    triangles.push_back({mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
  }
  const auto normal = [&](const auto& t) { return mesh.vertices[t[0]].normal; };
  const auto tops = std::stable_partition(triangles.begin(), triangles.end(),
                                          [&](const auto& t) { return normal(t).y < StreetBuilder::kRimlessUp; });
  const auto sides = std::stable_partition(triangles.begin(), tops,
                                           [&](const auto& t) { return normal(t).x >= StreetBuilder::kFrontOn; });
  mesh.indices.resize(from);
  for (const auto& t : triangles) mesh.indices.insert(mesh.indices.end(), t.begin(), t.end());
  return {static_cast<int>(std::distance(triangles.begin(), sides)) * 3,
          static_cast<int>(std::distance(sides, tops)) * 3};
}

// Lays the chunks' indices out as every chunk's round part, then every chunk's fronts, their
// sides, their tops, then the outline pass's ranges.
void LayOutPartByPart(BakedStreet& street, const std::vector<uint32_t>& ink) {
  const std::vector<uint32_t> built = std::move(street.mesh.indices);
  street.mesh.indices.clear();
  for (IndexRange StreetChunk::*part :
       {&StreetChunk::round, &StreetChunk::fronts, &StreetChunk::sides, &StreetChunk::tops}) {
    for (StreetChunk& c : street.chunks) {
      IndexRange& range = c.*part;
      const auto from = built.begin() + range.first;
      range.first = static_cast<int>(street.mesh.indices.size());
      street.mesh.indices.insert(street.mesh.indices.end(), from, from + range.count);
    }
  }
  const auto inkBase = static_cast<int>(street.mesh.indices.size());
  street.mesh.indices.insert(street.mesh.indices.end(), ink.begin(), ink.end());
  for (StreetChunk& c : street.chunks) c.ink.first += inkBase;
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

BakedStreet StreetBuilder::Bake(const std::vector<BackdropPiece>& pieces) {
  // The street is seen from +x: within a chunk, pieces whose front is nearer go first, so the
  // depth test hides what lies behind them (the wall behind a window, the skyline behind a
  // house) before it is shaded. Opaque pieces look the same in any order, but for the odd
  // pixel where two meet at exactly the same depth.
  std::vector<const BackdropPiece*> order;
  order.reserve(pieces.size());
  for (const BackdropPiece& p : pieces) order.push_back(&p);
  std::stable_sort(order.begin(), order.end(),
                   [](const BackdropPiece* a, const BackdropPiece* b) { return FrontOf(*a) > FrontOf(*b); });
  std::map<ChunkKey, std::vector<ChunkEntry>> byChunk;
  int cutPieces = 0;
  for (const BackdropPiece* p : order) {
    if (!IsCutGround(*p)) {
      byChunk[ChunkOf(*p)].push_back({p});
      continue;
    }
    byChunk[ChunkOf(*p)].push_back({p, PieceUse::OutlineOnly});
    // The cuts come right after the long pieces' chunk, nearest piece first, each cut a chunk
    // of its own: a chunk shared with the far pavement, whose back the fog always reaches,
    // would take the road's cuts beside it into the fog too.
    ++cutPieces;
    const std::vector<float> ends = GroundCutEnds(*p);
    for (size_t k = 0; k + 1 < ends.size(); ++k) {
      const float mid = (ends[k] + ends[k + 1]) * 0.5f;
      const ChunkKey key{std::numeric_limits<int>::min() + cutPieces, static_cast<int>(std::floor(mid / kGroundCut))};
      byChunk[key].push_back({p, PieceUse::ShadedCut, ends[k], ends[k + 1]});
    }
  }
  std::vector<SolidBox> solids;
  for (const BackdropPiece& p : pieces) {
    if (p.shape == MeshShape::Box) solids.push_back({p.center - p.size * 0.5f, p.center + p.size * 0.5f});
  }
  BakedStreet street;
  std::vector<uint32_t> ink;
  for (const auto& [index, chunkPieces] : byChunk) {
    StreetChunk chunk;
    // Built here one chunk after the other, laid out part by part below.
    chunk.round.first = static_cast<int>(street.mesh.indices.size());
    chunk.ink.first = static_cast<int>(ink.size());
    const size_t firstVertex = street.mesh.vertices.size();
    for (const ChunkEntry& e : chunkPieces) {
      if (e.piece->shape != MeshShape::Box) AppendPiece(e, {solids, street.mesh, ink, street.occluders});
    }
    chunk.round.count = static_cast<int>(street.mesh.indices.size()) - chunk.round.first;
    for (const ChunkEntry& e : chunkPieces) {
      if (e.piece->shape == MeshShape::Box) AppendPiece(e, {solids, street.mesh, ink, street.occluders});
    }
    chunk.fronts.first = chunk.round.first + chunk.round.count;
    std::tie(chunk.fronts.count, chunk.sides.count) =
        SortFrontsSidesTops(street.mesh, static_cast<size_t>(chunk.fronts.first));
    chunk.sides.first = chunk.fronts.first + chunk.fronts.count;
    chunk.tops.first = chunk.sides.first + chunk.sides.count;
    chunk.tops.count = static_cast<int>(street.mesh.indices.size()) - chunk.tops.first;
    chunk.ink.count = static_cast<int>(ink.size()) - chunk.ink.first;
    chunk.groundCut = chunkPieces.front().use == PieceUse::ShadedCut;
    chunk.boundsMin = Vec3(1e30f);
    chunk.boundsMax = Vec3(-1e30f);
    for (size_t v = firstVertex; v < street.mesh.vertices.size(); ++v) {
      chunk.boundsMin = glm::min(chunk.boundsMin, street.mesh.vertices[v].position);
      chunk.boundsMax = glm::max(chunk.boundsMax, street.mesh.vertices[v].position);
    }
    street.chunks.push_back(chunk);
  }
  LayOutPartByPart(street, ink);
  return street;
}

}  // namespace platform
