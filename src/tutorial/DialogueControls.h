#pragma once
// Keyboard and gamepad control of the opening dialogue, so that a player without a touch
// screen is never stuck in it: while the start button is offered, Z, Enter or the gamepad's A
// opens the dialogue; while the box is open the same keys continue and X (the gamepad's Y)
// skips the rest. Nothing is read while the game is paused. It also answers the start
// button's press ("Begin"), and fades out the fight's on-screen controls meanwhile: they do
// nothing then, and they would cover the box.
#include <string>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace platform {
class CanvasGroup;
}

namespace game {

class DialogueManager;

class DialogueControls : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<DialogueControls>& f);

  DialogueManager* _panel = nullptr;  // designer-set
  // Name of the scene object holding the fight's on-screen controls; none is fine.
  std::string _fightControls = "TouchControls";

  void Start() override;
  void Update() override;
  // Opens the level's dialogue; a level without one ends it, so that the fight can start.
  void Begin();

  // The start button is shown and the dialogue not yet begun.
  bool StartOffered() const;

 private:
  void ShowFightControls(bool shown);

  platform::CanvasGroup* controls_ = nullptr;
  bool controlsShown_ = true;
};

}  // namespace game
