#pragma once
// Turns a street layout into solid pieces, and the pieces into one mesh with vertex colours,
// cut along the street and in depth into chunks that are drawn only when the camera sees them. Each chunk
// has its range of the index buffer for the shaded pass and one for the outline pass; the
// outline range leaves out the faces turned toward the street, which the side view never sees
// from behind, and keeps of a large face only a rim along its edges, where its outline shows.
// The shaded pass comes in four parts: the round pieces, lit per pixel, the boxes' fronts (the
// faces turned to the street), their other sides and their tops (the road, the pavements), all
// three lit per vertex.
#include <array>
#include <vector>

#include "platform/render/MeshData.h"
#include "platform/render/StreetLayout.h"

namespace platform {

struct BackdropPiece {
  MeshShape shape = MeshShape::Box;
  Vec3 center{0.0f};
  Vec3 size{1.0f};
  Color color;
  float emission = 0.0f;
  // Part of the ground slab, whose underside the camera never sees: it draws no outline there.
  bool ground = false;
};

struct IndexRange {
  int first = 0, count = 0;
};

// Each part of a chunk lies in the index buffer right after the same part of the chunk before
// it, so chunks in view one after another draw each part in one call.
struct StreetChunk {
  IndexRange round;   // the round pieces, which need per-pixel light
  IndexRange fronts;  // the boxes' faces turned to the street (+x), which the side view sees head on
  IndexRange sides;   // the boxes' other faces but their tops
  IndexRange tops;    // the boxes' upward faces, which never catch the rim light
  IndexRange ink;     // outline pass
  Vec3 boundsMin{0.0f}, boundsMax{0.0f};
  bool groundCut = false;  // a stretch of one ground piece, nothing else
};

// A large flat face of a box, corners in order around it: what hides the sky behind it.
struct StreetFace {
  std::array<Vec3, 4> corners;
  Vec3 normal{0.0f};
};

struct BakedStreet {
  MeshData mesh;
  std::vector<StreetChunk> chunks;
  std::vector<StreetFace> occluders;
};

class StreetBuilder {
 public:
  // Length of a chunk along the street (z); longer pieces share one chunk of their own.
  static constexpr float kChunkLength = 12.0f;
  // Depth (x) of a layer of chunks: the house fronts, the houses, the skyline.
  static constexpr float kLayerDepth = 4.0f;
  // The rim light fades out on faces turned up by this much (the normal's y) and more.
  static constexpr float kRimlessUp = 0.85f;
  // Faces turned to the street by this much (the normal's x) and more are its fronts.
  static constexpr float kFrontOn = 0.8f;
  // The ground's long pieces are shaded in cuts of about this length along the street.
  static constexpr float kGroundCut = 9.0f;
  // Box faces at least this long one way (and not too narrow the other) are kept as occluders.
  static constexpr float kOccluderSize = 2.0f;

  static std::vector<BackdropPiece> Pieces(const StreetLayout& layout);
  static BakedStreet Bake(const std::vector<BackdropPiece>& pieces);
};

}  // namespace platform
