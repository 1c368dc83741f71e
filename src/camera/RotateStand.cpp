/*
 * Turns its object a little each frame in proportion to game time.
 */
#include "camera/RotateStand.h"

#include "platform/assets/Fields.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

void RotateStand::DescribeFields(platform::Fields<RotateStand>& f) { f.Field("rotSpeed", &RotateStand::rotSpeed); }

void RotateStand::Update() {
  const platform::Quat turn = platform::EulerDegrees({0.0f, -rotSpeed * platform::Time::deltaTime(), 0.0f});
  // Multiplying on the right turns the stand about its own y axis, even when it is tilted.
  transform()->SetLocalRotation(transform()->localRotation() * turn);
}

}  // namespace game
