#include "arena/Weapons.h"

#include "meta/Config.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void Weapons::DescribeFields(platform::Fields<Weapons>& f) {
  f.Field("_animationHand", &Weapons::_animationHand)
      .Field("_enemyCantPick", &Weapons::_enemyCantPick)
      .Field("_pickUpRange", &Weapons::_pickUpRange)
      .Field("_damage", &Weapons::_damage)
      .Field("_throwDamage", &Weapons::_throwDamage)
      .Field("_useCount", &Weapons::_useCount)
      .Field("_weaponAttacks", &Weapons::_weaponAttacks)
      .Field("_throwAttack", &Weapons::_throwAttack)
      .Field("_attackEffect", &Weapons::_attackEffect)
      .Field("_broken", &Weapons::_broken)
      .Field("_hitSound", &Weapons::_hitSound)
      .Field("_breakSound", &Weapons::_breakSound)
      .Field("_dropSound", &Weapons::_dropSound);
}

void Weapons::Awake() {
  _myTransform = transform();
  _myRigidBody = GetComponent<platform::Rigidbody>();
  if (!_picked) ShiningMaterial();
}

void Weapons::AddForce(const platform::Vec2& force, float direction) {
  if (!_myRigidBody) return;
  _myRigidBody->SetVelocity(platform::Vec3(0.0f));
  _myRigidBody->SetAngularVelocity(platform::Vec3(0.0f));
  const float scale = platform::Time::fixedDeltaTime() * Config::FORCE_MULTIPLYER;
  _myRigidBody->AddForce(platform::Vec3(0.0f, force.y * scale, force.x * direction * scale));
}

void Weapons::ShiningMaterial() { _shining = true; }
void Weapons::DefaultMaterial() { _shining = false; }

}  // namespace game
