/*
 * Keeps the power-up bar between 0 and 1 and ends the player's power-up when the bar is empty.
 * SetPowerUpBarValue adds to the bar, Update drains it with time, and both reach the player
 * through Player(). Starting is only requested here, through a flag on the player, while ending
 * calls the fighter directly.
 */
#include "fighter/PowerUpScript.h"
#include "fighter/DataAssetCodec.h"
#include "platform/assets/Fields.h"

#include <algorithm>

#include "fighter/CharacterControl.h"
#include "match/GamePlayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "player/PlayerControl.h"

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
  if (_powerUpBarFill > 0.0f && platform::Time::timeScale() > 0.0f) {
    // The floor at zero lets the test below compare exactly: with 0.01 left and 0.03 to drain, the
    // bar becomes 0, not -0.02.
    _powerUpBarFill = std::max(0.0f, _powerUpBarFill - _dropValue * platform::Time::deltaTime());
  }
  // Checked even when nothing drained: the bar may have been emptied by a blow in the
  // automatic mode, and a power-up must never outlive its bar.
  PlayerControl* player = Player();
  if (player && player->_poweredUp && _powerUpBarFill == 0.0f) EndPowerUp(*player);
}

void PowerUpScript::SetPowerUpBarValue(float value) {
  // `value` is added, not assigned: 0.9 plus 0.3 stops at exactly 1, the value ComboScript
  // compares with.
  _powerUpBarFill = std::clamp(_powerUpBarFill + value, 0.0f, 1.0f);
  PlayerControl* player = Player();
  if (!player) return;
  if (player->_poweredUp && !isPowerUpActive) {
    EndPowerUp(*player);
  } else if (!player->_poweredUp && isPowerUpActive) {
    player->_powerUpCharacter = true;  // starts at the player's next idle frame
  }
}

void PowerUpScript::ResetUI() {
  if (_powerUpInfoText) _powerUpInfoText->SetActive(false);
  _powerUpBarFill = 0.0f;
}

PlayerControl* PowerUpScript::Player() const {
  // The manager may be absent or have no player yet, so a scene search serves as the fallback;
  // callers still handle null.
  if (_gamePlayManager && _gamePlayManager->_playerControl) return _gamePlayManager->_playerControl;
  return platform::Objects::FindObjectOfType<PlayerControl>();
}

void PowerUpScript::EndPowerUp(PlayerControl& player) {
  if (CharacterControl* fighter = player.GetComponent<CharacterControl>()) fighter->PowerUpEnd();
  if (_powerUpInfoText) _powerUpInfoText->SetActive(false);
}

}  // namespace game
