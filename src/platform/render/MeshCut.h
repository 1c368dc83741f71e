#pragma once
// How finely a round mesh is cut, and how far its facets then sink below the true curve: the
// fighters' parts and the props pick the coarsest cut that cannot be told from a finer one at
// their size on screen.
#include "platform/render/MeshData.h"

namespace platform {

struct MeshCut {
  int segments, rings;
};

// How far a facet may sink below the true curve, in pixels: about half a pixel, where a coarser
// cut cannot be told from a finer one.
constexpr float kMaxSagPixels = 0.6f;

// How far below a unit sphere a cut's edges sink at their middle, at their longest: the
// diagonal of a face on the equator.
float SphereSag(const MeshCut& cut);
// The same for a unit cylinder: the middle of a side.
float CylinderSag(const MeshCut& cut);
// How far a rounded box cut from a unit sphere tilts its top and bottom: each pole is a point
// at one corner, and the first ring, which spans the rest of the face, lies this far below it.
float PoleTilt(const MeshCut& cut);
// How far below a unit sphere around the origin the middle of any edge of `mesh` sinks.
float MeshSag(const MeshData& mesh);

}  // namespace platform
