#pragma once
// What drives a fighter: the player's input or an enemy's brain. The fighter asks its
// controller through this seam only, so the fight code needs neither side's headers. A
// controller answers only what concerns it; the defaults are what the other side does.
#include <string>

namespace game {

class CharacterControl;

class FighterController {
 public:
  virtual ~FighterController() = default;

  virtual bool IsPlayer() const = 0;
  // The controller's part of the fighter's set-up: the player's upgraded values and the
  // stats derived from them, or an enemy's name.
  virtual void SetUpFighter(CharacterControl& fighter) = 0;
  // The controller's frame, run at the end of the fighter's own.
  virtual void UpdateProc() = 0;
  // Chance in percent of dodging a face or jump attack.
  virtual int EskivFreq() const = 0;

  // ---- the player's side ----
  // Within the invulnerability window, blows pass through.
  virtual bool IsInactive() const { return false; }
  virtual void MakeInaktive(float delay) {}
  // Blows stay ignored for good: the fighter died.
  virtual void StayInactive() {}
  virtual bool IsPoweredUp() const { return false; }
  virtual void PowerUpEnded() {}
  // The bar filled in automatic mode: the power-up starts at the next idle frame.
  virtual void RequestPowerUp() {}
  // The fighter beside the controller, for those that know only the controller.
  virtual CharacterControl* Fighter() { return nullptr; }

  // ---- an enemy's side ----
  // A blow reaches it: it stops where it is, and a pending jump attack is off.
  virtual void BlowReceived() {}
  // Back to idle after being busy: it moves again, with fresh distances.
  virtual void BackToIdle() {}
  // It dodged a blow.
  virtual void AttackAfterEskiv() {}
  // The player's blow is about to land: it may guard first.
  virtual void Defence() {}
  // The player seizes it: it may guard or strike at once (with its own odds), or always does.
  virtual void AvoidGrab() {}
  virtual void AvoidGrabbing() {}
  // It may lift the breakable objects it bumps into.
  virtual bool CanLift() const { return false; }
  virtual bool IsBoss() const { return false; }
  virtual const std::string& DisplayName() const;
  // The sprite that pictures the fighter on the HUD; "" when it has none of its own.
  virtual const std::string& Portrait() const;
};

}  // namespace game
