#pragma once
// How finely a round mesh is cut, and how far its facets then sink below the true curve: the
// fighters' parts and the props pick the coarsest cut that cannot be told from a finer one at
// their size on screen.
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

}  // namespace platform
