/*
 * Offsets the camera's local position each frame by three curves scaled by the hit's intensity and
 * the component's multiplier. The offset replaces the local position instead of adding to it, so
 * the object must rest at local zero.
 */
#include "camera/CamShake.h"
#include "platform/assets/Fields.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

void CamShake::DescribeFields(platform::Fields<CamShake>& f) {
  f.Field("camShakeY", &CamShake::camShakeY)
      .Field("camShakeX", &CamShake::camShakeX)
      .Field("camShakeZ", &CamShake::camShakeZ)
      .Field("multiplier", &CamShake::multiplier)
      .Field("randomize", &CamShake::randomize)
      .Field("time", &CamShake::time);
}

void CamShake::Shake(float intensity) { StartCoroutine(DoShake(intensity)); }

platform::Routine CamShake::DoShake(float scale) {
  auto sign = [] { return platform::Random::Range(0, 2) == 0 ? -1.0f : 1.0f; };
  // One sign per axis is drawn for the whole shake, so its direction doesn't flip between frames.
  // The draws happen even when randomize is off.
  const float sx = sign();
  const float sy = sign();
  const float sz = sign();
  scale *= multiplier;
  float t = 0.0f;
  while (t < time) {
    platform::Vec3 offset(camShakeX.Evaluate(t) * scale, camShakeY.Evaluate(t) * scale, camShakeZ.Evaluate(t) * scale);
    if (randomize) offset *= platform::Vec3(sx, sy, sz);
    transform()->SetLocalPosition(offset);
    t += platform::Time::deltaTime() / time;
    co_await platform::NextFrame();
  }
  transform()->SetLocalPosition(platform::Vec3(0.0f));
}

}  // namespace game
