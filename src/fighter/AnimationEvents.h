#pragma once
// The animation events of a fighter's model: its clips call these by name at chosen
// moments, and they forward to the fighter (the CharacterControl of the model's parent).
// The effect operations reposition the fighter's pooled effect objects and restart them.
#include <string>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace game {

class CharacterControl;

class AnimationEvents : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<AnimationEvents>& f);

  CharacterControl* _characterControl = nullptr;

  void Awake() override;

  void Check4Hit();
  void AttackLock();
  void ToIdle();
  void PickWeapon();
  void ThrowWeapon();
  void GrabHit();
  void GrabReaction();
  void Lifting();
  void Lifted();
  void LiftThrowed();
  void PlaySFX(const std::string& name);
  void FireGun();
  void Drop();
  void ShowHitEffect(float hitPosition);
  void ShowDefendEffect(float hitPosition);
  void ShowDustEffectLand();
  void ShowDustEffectJump();
  // Raised by some clips; it has no effect.
  void AddForce(float value);

 private:
  void Replay(platform::GameObject* effect, float height);
  CharacterControl* Fighter();
};

}  // namespace game
