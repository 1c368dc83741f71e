#pragma once
// Where the fog leaves the scene untouched: the street's fragment stages fog a pixel by its
// distance from the camera, and add nothing nearer than the fog's start.
#include "platform/core/Math.h"

namespace platform {

// Whether every point of the world box lo..hi lies nearer `eye` than `fogStart`, with room to
// spare for the rounding of the distance the fragment stage works out per pixel.
bool BeforeFogStart(const Vec3& lo, const Vec3& hi, const Vec3& eye, float fogStart);

}  // namespace platform
