/*
 * Turns named clip events into calls on the fighter that owns the model. Most handlers only
 * forward; the gun, drop and effect handlers add sounds, a weapon trace or a restarted effect
 * object. They all reach the fighter through one cached pointer, looked up on the model's direct
 * parent, while effects are placed relative to the model itself.
 */
#include "fighter/AnimationEvents.h"

#include "arena/WeaponTrace.h"
#include "fighter/DataAssetCodec.h"
#include "platform/assets/Fields.h"

#include "fighter/CharacterControl.h"
#include "fighter/CharacterControlTell.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

void AnimationEvents::DescribeFields(platform::Fields<AnimationEvents>& f) {
  // The strings are the names the clips call, so renaming one here cuts off the clips that use it.
  f.Message("Check4Hit", &AnimationEvents::Check4Hit)
      .Message("AttackLock", &AnimationEvents::AttackLock)
      .Message("ToIdle", &AnimationEvents::ToIdle)
      .Message("PickWeapon", &AnimationEvents::PickWeapon)
      .Message("ThrowWeapon", &AnimationEvents::ThrowWeapon)
      .Message("GrabHit", &AnimationEvents::GrabHit)
      .Message("GrabReaction", &AnimationEvents::GrabReaction)
      .Message("Lifting", &AnimationEvents::Lifting)
      .Message("Lifted", &AnimationEvents::Lifted)
      .Message("LiftThrowed", &AnimationEvents::LiftThrowed)
      .Message("PlaySFX", &AnimationEvents::PlaySFX)
      .Message("FireGun", &AnimationEvents::FireGun)
      .Message("Drop", &AnimationEvents::Drop)
      .Message("ShowHitEffect", &AnimationEvents::ShowHitEffect)
      .Message("ShowDefendEffect", &AnimationEvents::ShowDefendEffect)
      .Message("ShowDustEffectLand", &AnimationEvents::ShowDustEffectLand)
      .Message("ShowDustEffectJump", &AnimationEvents::ShowDustEffectJump)
      .Message("AddForce", &AnimationEvents::AddForce);
}

// Fills the cache early; a lookup that fails here is tried again at the next event.
void AnimationEvents::Awake() { Fighter(); }

// Returns null when there is no parent or it has no CharacterControl. The handlers use the result
// unchecked, so the model must sit directly under its fighter.
CharacterControl* AnimationEvents::Fighter() {
  if (!_characterControl) {
    platform::Transform* parent = transform()->parent();
    if (parent) _characterControl = parent->gameObject()->GetComponent<CharacterControl>();
  }
  return _characterControl;
}

void AnimationEvents::Check4Hit() { Fighter()->Check4Hit(); }
void AnimationEvents::AttackLock() { Fighter()->AttackLock(); }
void AnimationEvents::ToIdle() { Fighter()->ToIDLE(); }
void AnimationEvents::PickWeapon() { Fighter()->WeaponPicked(); }
void AnimationEvents::ThrowWeapon() { Fighter()->WeaponThrowed(); }
void AnimationEvents::GrabHit() { Fighter()->GrabHit(); }
void AnimationEvents::GrabReaction() { Fighter()->GrabReaction(); }
void AnimationEvents::Lifting() { Fighter()->Lifting(); }
void AnimationEvents::Lifted() { Fighter()->Lifted(); }
void AnimationEvents::LiftThrowed() { Fighter()->LiftThrowed(); }
void AnimationEvents::PlaySFX(const std::string& name) { Fighter()->PlaySound(name); }

void AnimationEvents::FireGun() {
  CharacterControl* fighter = Fighter();
  fighter->PlaySound("GunShot");
  // Without a weapon in use only the trace is skipped; the shot sound and the slow-motion request
  // still go out.
  if (fighter->_usedWeapon)
    WeaponTrace::Emit(fighter->gameObject(), *fighter->_usedWeapon, "fire", fighter->_currentDamage);
  fighter->Tell(SlowMotionRequested{0.2f});
}

// Raises the landing dust itself, so a clip with this event needs no separate dust event.
void AnimationEvents::Drop() {
  CharacterControl* fighter = Fighter();
  fighter->PlayVoice("Land");
  fighter->PlaySound("Drop");
  ShowDustEffectLand();
}

// The height comes from the clip event and is added to the model's position: 1.2 on a model at y 0
// puts the effect at y 1.2.
void AnimationEvents::ShowHitEffect(float hitPosition) { Replay(Fighter()->HitEffect, hitPosition); }
void AnimationEvents::ShowDefendEffect(float hitPosition) { Replay(Fighter()->DefendEffect, hitPosition); }
void AnimationEvents::ShowDustEffectLand() { Replay(Fighter()->DustEffectLand, 0.0f); }
void AnimationEvents::ShowDustEffectJump() { Replay(Fighter()->DustEffectJump, 0.0f); }
void AnimationEvents::AddForce(float) {}

// Switching the effect off and on restarts it, so a new hit cuts the previous one short.
void AnimationEvents::Replay(platform::GameObject* effect, float height) {
  if (!effect) return;
  // Moved before the restart, so that the effect begins at the new spot.
  effect->transform()->SetPosition(transform()->position() + platform::Vec3(0.0f, height, 0.0f));
  effect->SetActive(false);
  effect->SetActive(true);
}

}  // namespace game
