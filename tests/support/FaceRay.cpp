/*
 * Works out where a segment crosses the face's plane, then measures that point along the two sides
 * leaving corner 0.
 */
#include "support/FaceRay.h"

namespace testsupport {

bool SegmentMeetsFace(const platform::StreetFace& face, const platform::Vec3& from, const platform::Vec3& to,
                      float onEdge) {
  const float a = glm::dot(face.normal, from - face.corners[0]), b = glm::dot(face.normal, to - face.corners[0]);
  if (a <= 0.0f || b >= 0.0f) return false;
  // Here a > 0 > b, so a - b is never zero: a = 3, b = -1 puts the hit 3/4 along.
  const platform::Vec3 hit = from + (to - from) * (a / (a - b));
  const platform::Vec3 u = face.corners[1] - face.corners[0], v = face.corners[3] - face.corners[0];
  const float su = glm::dot(hit - face.corners[0], u) / glm::dot(u, u);
  const float sv = glm::dot(hit - face.corners[0], v) / glm::dot(v, v);
  return su >= -onEdge && su <= 1.0f + onEdge && sv >= -onEdge && sv <= 1.0f + onEdge;
}

}  // namespace testsupport
