#pragma once
// Trails the player fighter from the side, easing into the distance and height aimed at.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace platform {
class Transform;
}

namespace game {

class CamFollow : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<CamFollow>& f);

  platform::Transform* _target = nullptr;  // set by the match manager
  float _distanceToTarget = 13.0f;
  float _distanceToTargetT = 13.0f;  // aimed at now
  float _distanceToTargetB = 11.0f;
  float _heightOffset = 3.0f;
  float _heightOffsetT = 3.0f;  // aimed at now
  float _heightOffsetB = 2.5f;
  platform::Vec3 _viewAngle{6.3f, -90.0f, 0.0f};
  platform::Vec3 _damp{3.0f, 2.0f, 3.0f};
  float _minLeft = -1e6f;
  float _maxRight = 1e6f;

  void Awake() override;
  void Update() override;
  void SetPosition(const platform::Vec3& position);
  void Reset();
  void BossEffect();
  void CloserEffect();
  void PowerUpEffect();

 private:
  void Aim(float distance, float height);
};

}  // namespace game
