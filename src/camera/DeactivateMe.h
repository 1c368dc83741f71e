#pragma once
// Switches its object off `LifeTime` seconds after each activation: reused effects (hit
// sparks, dust) put themselves away every time they are shown.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace game {

class DeactivateMe : public platform::Behaviour {
 public:
  static constexpr const char* kDame = "DAME";

  static void DescribeFields(platform::Fields<DeactivateMe>& f);

  float LifeTime = 1.0f;

  void OnEnable() override;
  // Delayed calls outlive deactivation: the pending one would cut the next showing short.
  void OnDisable() override;
  void DAME();
};

}  // namespace game
