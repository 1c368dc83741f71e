// The fighter's side of the power-up: the power-up animation and the powered-up values.
#include "audio/GiveMeTheMusic.h"
#include "camera/CamFollow.h"
#include "fighter/AnimationEvents.h"
#include "fighter/CharacterControl.h"
#include "fighter/FighterController.h"
#include "fighter/PowerUpScript.h"
#include "match/GamePlayManager.h"
#include "match/LevelDesignScript.h"
#include "platform/core/GameObject.h"

namespace game {

namespace {
constexpr float kPoweredUpMultiplyer = 1.2f;
constexpr float kPowerUpCameraDistance = 14.0f;
constexpr float kPowerUpCameraHeight = 3.0f;

void PlayMusic(GamePlayManager* m, const char* name) {
  if (m && m->_giveMeTheMusic) m->_giveMeTheMusic->PlayMusic(name);
}
}  // namespace

void CharacterControl::PoweringUpStart() {
  SetState(AnimStates::POWERINGUP);
  GamePlayManager* m = _gamePlayManager;
  if (m && m->_camFollow) {
    m->_camFollow->_distanceToTargetT = kPowerUpCameraDistance;
    m->_camFollow->_heightOffsetT = kPowerUpCameraHeight;
  }
  PlayVoice("PowerUp");
  PlayMusic(m, "PowerUp");
  if (m && m->_powerUpScript && m->_powerUpScript->_powerUpInfoText) {
    m->_powerUpScript->_powerUpInfoText->SetActive(true);
  }
  // The screen's colour effect joins with the visual effects.
  _animationEvents->ShowDustEffectLand();
  PowerUpStart();
}

void CharacterControl::PowerUpStart() {
  _powerUpSpeedMultiplyer = kPoweredUpMultiplyer;
  SetAnimFloat("IdleSpeed", _idle._animationSpeed * kPoweredUpMultiplyer);
  SetAnimFloat("WalkSpeed", _walk._animationSpeed * _powerUpSpeedMultiplyer);
  if (powerUpEffectLeft) powerUpEffectLeft->SetActive(true);
  if (powerUpEffectRight) powerUpEffectRight->SetActive(true);
}

void CharacterControl::PoweringUpEnd() {
  GamePlayManager* m = _gamePlayManager;
  if (!m || !m->_camFollow) return;
  CamFollow& cam = *m->_camFollow;
  cam._distanceToTargetT = m->_bossInTheScene ? cam._distanceToTargetB : cam._distanceToTarget;
  cam._heightOffsetT = m->_bossInTheScene ? cam._heightOffsetB : cam._heightOffset;
}

void CharacterControl::PowerUpEnd() {
  if (_controller) _controller->PowerUpEnded();
  _powerUpSpeedMultiplyer = 1.0f;
  SetAnimFloat("IdleSpeed", _idle._animationSpeed);
  SetAnimFloat("WalkSpeed", _walk._animationSpeed);
  if (powerUpEffectLeft) powerUpEffectLeft->SetActive(false);
  if (powerUpEffectRight) powerUpEffectRight->SetActive(false);
  GamePlayManager* m = _gamePlayManager;
  if (!m || m->_gameOver) return;
  const bool specialBoss = m->_levelDesignScript && m->_levelDesignScript->_specialBossScene;
  PlayMusic(m, specialBoss ? "SPBoss" : m->_bossInTheScene ? "Boss" : "Game");
}

}  // namespace game
