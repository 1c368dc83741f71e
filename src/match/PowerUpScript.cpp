/*
 * Keeps the power-up bar's fill and ties the player's powered-up state to it. SetPowerUpBarValue
 * adds or removes fill and may start or end the power-up, while Update drains the bar and ends the
 * power-up at zero. Both look the player up afresh through Player and finish through EndPowerUp.
 */
#include "match/PowerUpScript.h"
#include "fighter/DataAssetCodec.h"
#include "platform/assets/Fields.h"

#include <algorithm>

#include "fighter/CharacterControl.h"
#include "fighter/FighterController.h"
#include "match/GamePlayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"

namespace game {

void PowerUpScript::DescribeFields(platform::Fields<PowerUpScript>& f) {
  f.Field("_powerUpInfoText", &PowerUpScript::_powerUpInfoText)
      .Field("_dropValue", &PowerUpScript::_dropValue)
      .Field("_rewardPanel", &PowerUpScript::_rewardPanel)
      .Field("_rewardButtonActivator", &PowerUpScript::_rewardButtonActivator)
      .Field("isPowerUpActive", &PowerUpScript::isPowerUpActive);
}

void PowerUpScript::Awake() { ResetUI(); }

void PowerUpScript::Start() {
  if (_rewardPanel) _rewardPanel->SetActive(false);
  if (_rewardButtonActivator) _rewardButtonActivator->SetActive(false);
}

void PowerUpScript::Update() {
  // Nothing drains while the time scale is zero, as in a paused game.
  if (_powerUpBarFill > 0.0f && platform::Time::timeScale() > 0.0f) {
    // At the default 0.04 a full bar lasts 1 / 0.04 = 25 seconds. The floor of exactly zero is
    // what lets the equality test below succeed.
    _powerUpBarFill = std::max(0.0f, _powerUpBarFill - _dropValue * platform::Time::deltaTime());
  }
  // Checked even when nothing drained: the bar may have been emptied by a blow in the
  // automatic mode, and a power-up must never outlive its bar.
  FighterController* player = Player();
  if (player && player->IsPoweredUp() && _powerUpBarFill == 0.0f) EndPowerUp(*player);
}

void PowerUpScript::SetPowerUpBarValue(float value) {
  // The value is a change, not a new level: 0.9 plus 0.3 stops at 1, and a negative value lowers
  // the bar.
  _powerUpBarFill = std::clamp(_powerUpBarFill + value, 0.0f, 1.0f);
  FighterController* player = Player();
  if (!player) return;
  if (player->IsPoweredUp() && !isPowerUpActive) {
    EndPowerUp(*player);
  } else if (!player->IsPoweredUp() && isPowerUpActive) {
    player->RequestPowerUp();
  }
}

// Does not end a running power-up itself; the next Update does, on finding the bar empty.
void PowerUpScript::ResetUI() {
  if (_powerUpInfoText) _powerUpInfoText->SetActive(false);
  _powerUpBarFill = 0.0f;
}

FighterController* PowerUpScript::Player() const {
  // The manager's player is preferred; the scene search serves when there is no manager or it has
  // no player yet.
  if (_gamePlayManager && _gamePlayManager->PlayerController()) return _gamePlayManager->PlayerController();
  for (FighterController* c : platform::Objects::FindObjectsOfType<FighterController>()) {
    if (c->IsPlayer()) return c;
  }
  return nullptr;
}

void PowerUpScript::EndPowerUp(FighterController& player) {
  if (CharacterControl* fighter = player.Fighter()) fighter->PowerUpEnd();
  if (_powerUpInfoText) _powerUpInfoText->SetActive(false);
}

}  // namespace game
