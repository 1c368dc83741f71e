#pragma once
// A perspective camera. It looks along its object's local +z with +y up, and the screen's right
// is its local +x: world coordinates are read as a left-handed space, so that a camera placed
// at +x looking along -x shows +z to the right (the side view of the arena).
// The main camera is the one on an object tagged "MainCamera", else the first one found.
#include <array>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Component.h"
#include "platform/render/Plane.h"

namespace platform {

class Camera : public Component {
 public:
  static void DescribeFields(Fields<Camera>& f);

  // Vertical, degrees. 40 frames a fighter well from the follow camera's 13 m.
  float fieldOfView = 40.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  // Width over height of the screen it draws to.
  float aspect() const;
  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;
  Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
  // Pixels from the bottom-left corner of the screen; z is the distance in front of the camera.
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  // The six planes of the view, normals pointing inside, in the order left, right, bottom,
  // top, near, far.
  std::array<Plane, 6> FrustumPlanes() const;

  // The active scene's main camera (or the persistent scene's), or null.
  static Camera* main();
};

}  // namespace platform
