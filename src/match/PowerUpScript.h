#pragma once
// The power-up bar of the fight HUD: fills with the player's blows on enemies, loses a
// fraction with each blow the player takes and drains over time. Until the UI widgets
// arrive the bar's fill amount is kept here.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
}

namespace game {

class FighterController;
class GamePlayManager;

class PowerUpScript : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<PowerUpScript>& f);

  GamePlayManager* _gamePlayManager = nullptr;  // written by the match manager
  platform::GameObject* _powerUpInfoText = nullptr;
  float _powerUpBarFill = 0.0f;  // the bar's fill amount in [0, 1]
  float _dropValue = 0.04f;      // drain per second of game time
  platform::GameObject* _rewardPanel = nullptr;
  platform::GameObject* _rewardButtonActivator = nullptr;
  bool isPowerUpActive = false;  // automatic mode

  void Awake() override;
  void Start() override;
  void Update() override;
  void SetPowerUpBarValue(float value);
  void ResetUI();

 private:
  FighterController* Player() const;
  void EndPowerUp(FighterController& player);
};

}  // namespace game
