#pragma once
// A countdown bar that closes the panel it sits on when its time runs out. The bar loses one
// frame's duration every half second of game time, and the close button appears after the
// first half second.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/routine/Routine.h"

namespace platform {
class GameObject;
class Image;
}  // namespace platform

namespace game {

class TimeForLosePanel : public platform::Behaviour {
 public:
  static constexpr float kStepWait = 0.5f;
  static void DescribeFields(platform::Fields<TimeForLosePanel>& f);

  platform::Image* _uiFill = nullptr;
  float _reaminingDuration = 0.0f;
  float _timeDuration = 0.1f;
  platform::GameObject* _closeButton = nullptr;

  void Start() override;
  void Begin(float seconds);
  // The close button's message: the offer goes away at once.
  void Close();

 private:
  platform::Routine Countdown();
};

}  // namespace game
