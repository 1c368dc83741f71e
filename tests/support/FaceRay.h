#pragma once
// Ground truth for the street's occlusion tests: whether a segment meets a face of the street.
#include "platform/core/Math.h"
#include "platform/render/StreetBuilder.h"

namespace testsupport {

// Whether the segment from `from` to `to` crosses the face (a rectangle) from its front side,
// counting points within `onEdge` (a share of the face's sides) past its edges.
bool SegmentMeetsFace(const platform::StreetFace& face, const platform::Vec3& from, const platform::Vec3& to,
                      float onEdge = 0.0f);

}  // namespace testsupport
