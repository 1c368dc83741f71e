#pragma once
// The back key's quit offer: Escape (or the gamepad's Back) opens a panel with a quit and a
// stay button and pauses the game while it shows; closing it restores the time scale found
// when it opened, so opening it over a paused game leaves the game paused.
//
// Where the back key already has a use (the fight's pause menu), `_backKey` is off and the
// panel opens only when asked through OpenCloseMenu.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace game {

class ExitGameScr : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<ExitGameScr>& f);

  platform::GameObject* _menu = nullptr;  // designer-set: the quit panel
  float currentTimeScale = 1.0f;          // restored when the panel closes
  bool _backKey = true;                   // the back key toggles the panel

  void Awake() override;
  void Update() override;
  void OpenCloseMenu();
  // The quit button.
  void ExitGame();
};

}  // namespace game
