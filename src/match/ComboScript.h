#pragma once
// The power-up button of the HUD: shown, with the camera closing in, while the power-up bar
// is full; pressing it starts the player's power-up. Never shown on the onboarding level.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
}

namespace game {

class CamFollow;
class GamePlayManager;
class PowerUpScript;

class ComboScript : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<ComboScript>& f);

  GamePlayManager* gamePlayManager = nullptr;
  CamFollow* camFollow = nullptr;
  PowerUpScript* powerUpScript = nullptr;
  platform::GameObject* comboButton = nullptr;

  void Start() override;
  void Update() override;
  // The button's handler.
  void Combo();
};

}  // namespace game
