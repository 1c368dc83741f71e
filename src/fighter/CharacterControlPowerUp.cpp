// The fighter's side of the power-up: the power-up animation and the powered-up values.
#include "fighter/AnimationEvents.h"
#include "fighter/CharacterControl.h"
#include "fighter/CharacterControlTell.h"
#include "fighter/FighterController.h"
#include "platform/core/GameObject.h"

namespace game {

namespace {
// Applied to the idle and walk speeds: an _animationSpeed of 1.5 plays at 1.8.
constexpr float kPoweredUpMultiplyer = 1.2f;
}  // namespace

// The powered values apply from the start of the animation, because PowerUpStart runs here;
// PoweringUpEnd only publishes and changes none of them.
void CharacterControl::PoweringUpStart() {
  SetState(AnimStates::POWERINGUP);
  Tell(PoweringUpStarted{});
  PlayVoice("PowerUp");
  Tell(MusicRequested{"PowerUp"});
  Tell(PowerUpAnnounced{});
  // The screen's colour effect joins with the visual effects.
  _animationEvents->ShowDustEffectLand();
  PowerUpStart();
}

void CharacterControl::PowerUpStart() {
  // A multiplier above 1 also marks the fighter as powered up: TakeBlow then halves damage and
  // ThrowWeapon doubles it.
  _powerUpSpeedMultiplyer = kPoweredUpMultiplyer;
  SetAnimFloat("IdleSpeed", _idle._animationSpeed * kPoweredUpMultiplyer);
  SetAnimFloat("WalkSpeed", _walk._animationSpeed * _powerUpSpeedMultiplyer);
  if (powerUpEffectLeft) powerUpEffectLeft->SetActive(true);
  if (powerUpEffectRight) powerUpEffectRight->SetActive(true);
}

void CharacterControl::PoweringUpEnd() { Tell(PoweringUpEnded{}); }

// Speeds are restored from the stored _animationSpeed values, not divided back, and PowerUpEnded
// is published last so its handlers find the normal values.
void CharacterControl::PowerUpEnd() {
  if (_controller) _controller->PowerUpEnded();
  _powerUpSpeedMultiplyer = 1.0f;
  SetAnimFloat("IdleSpeed", _idle._animationSpeed);
  SetAnimFloat("WalkSpeed", _walk._animationSpeed);
  if (powerUpEffectLeft) powerUpEffectLeft->SetActive(false);
  if (powerUpEffectRight) powerUpEffectRight->SetActive(false);
  Tell(PowerUpEnded{});
}

}  // namespace game
