#pragma once
// The hint at an on-screen control a lesson teaches: the arrow this sits on bobs towards the
// control while the control itself pulses in size. Both run on real time, so the hint keeps
// moving while a lesson's panel holds the game still. Switching the arrow off puts the
// control back at its own size.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

namespace game {

class ButtonHint : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<ButtonHint>& f);

  platform::Vec2 _towards{0.0f, -1.0f};  // the direction of the bob, in canvas units
  float _bobDistance = 24.0f;
  float _pulse = 0.12f;                     // the control grows by up to this share of its size
  float _period = 0.8f;                     // seconds of one bob and one pulse
  platform::GameObject* control = nullptr;  // set by the lessons, which find the controls

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  // The control's scale this frame, from 1 to 1 + _pulse.
  float PulseScale() const;

 private:
  float Phase() const;  // 0..1 over one period
  platform::RectTransform* rect_ = nullptr;
  platform::Vec2 home_{0.0f};
};

}  // namespace game
