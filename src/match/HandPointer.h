#pragma once
// The walk-on hint: a hand on screen that points the player on to the next wave. Switched on
// by the match manager when a wave is cleared and off once the player walks on; while on, the
// gesture repeats every 1 / _speed seconds with a sound at each start.
#include "camera/Curve.h"
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

namespace platform {
class Image;
}

namespace game {

class GamePlayManager;

class HandPointer : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<HandPointer>& f);

  GamePlayManager* _gamePlayManagerScript = nullptr;  // written by the match manager
  platform::Image* _handSprite = nullptr;             // the image on the same object
  float _speed = 0.8f;
  float _startDelay = 2.0f;
  Curve alphaCurve;  // the hand's opacity over one gesture
  bool _isHandActive = false;
  float _duration = 0.0f;      // what is left of the current gesture, 1 down to 0
  float _timeForStart = 0.0f;  // game time from which the hint may start
  platform::Color _spriteColor;

  void Awake() override;
  void Update() override;

  // Whether the hand is on screen this frame.
  bool visible() const;
};

}  // namespace game
