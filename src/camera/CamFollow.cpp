/*
 * Moves the camera towards a point offset from its target in x and y, covering a fraction of the
 * remaining way each frame. The effect methods only change the distance and height aimed at, so
 * the next Updates ease into the new framing rather than jump. Until a target is set the camera
 * stays where it was put.
 */
#include "camera/CamFollow.h"
#include "platform/assets/Fields.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

void CamFollow::DescribeFields(platform::Fields<CamFollow>& f) {
  f.Field("_distanceToTarget", &CamFollow::_distanceToTarget)
      .Field("_distanceToTargetB", &CamFollow::_distanceToTargetB)
      .Field("_heightOffset", &CamFollow::_heightOffset)
      .Field("_heightOffsetB", &CamFollow::_heightOffsetB)
      .Field("_viewAngle", &CamFollow::_viewAngle)
      .Field("_damp", &CamFollow::_damp);
}

void CamFollow::Awake() {
  _distanceToTargetT = _distanceToTarget;
  _heightOffsetT = _heightOffset;
  transform()->SetPosition(platform::Vec3(0.0f, 8.0f, 0.0f));
}

void CamFollow::Update() {
  if (!_target) return;
  const platform::Vec3 c = transform()->position();
  const platform::Vec3 t = _target->position();
  const platform::Vec3 goal(t.x + _distanceToTargetT, t.y + _heightOffsetT, t.z);
  const float dt = platform::Time::deltaTime();
  platform::Vec3 next;
  for (int axis = 0; axis < 3; ++axis) {
    // With a damp of 3, a frame of 0.1 seconds covers 0.3 of the gap. A frame of 0.5 seconds would
    // give 1.5 and overshoot, so the fraction stops at 1.
    const float fraction = std::clamp(_damp[axis] * dt, 0.0f, 1.0f);
    next[axis] = c[axis] + (goal[axis] - c[axis]) * fraction;
  }
  // Only z has limits; _minLeft must not exceed _maxRight, as std::clamp requires.
  next.z = std::clamp(next.z, _minLeft, _maxRight);
  transform()->SetPosition(next);
  transform()->SetLocalEulerAngles(_viewAngle);
}

void CamFollow::SetPosition(const platform::Vec3& position) {
  // Jumps straight to the framed position, with no easing and without the z limits.
  transform()->SetPosition(platform::Vec3(position.x + _distanceToTargetT, position.y + _heightOffsetT, position.z));
}

void CamFollow::Aim(float distance, float height) {
  _distanceToTargetT = distance;
  _heightOffsetT = height;
}

void CamFollow::Reset() { Aim(_distanceToTarget, _heightOffset); }
void CamFollow::BossEffect() { Aim(_distanceToTargetB, _heightOffsetB); }
void CamFollow::CloserEffect() { Aim(8.0f, 2.0f); }
void CamFollow::PowerUpEffect() { Aim(14.0f, 3.0f); }

}  // namespace game
