#pragma once
// A weapon item: it lies in the arena shining until a fighter picks it up, is swung in a
// fighter's hand (the fighter detects those hits), wears out and may break, and flies when
// thrown, detecting its own hits. When it lands it can be picked up again, or, with its
// throws used up, blinks and vanishes. The first child is the normal model; `_broken`, when
// present, a second model.
#include <string>
#include <vector>

#include "arena/WeaponMaterial.h"
#include "fighter/AttackO.h"
#include "fighter/Hand.h"
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/routine/Routine.h"

namespace platform {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace platform

namespace game {

class Flicker;
class FightStage;

class Weapons : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<Weapons>& f);
  // A weapon swings its attacks by index: it needs at least one.
  void ValidateFields(platform::DecodeContext& ctx) const {
    if (!_weaponAttacks.empty()) return;
    platform::PathScope scope(ctx, "_weaponAttacks");
    ctx.Fail("at least one attack");
  }

  bool _enemyCantPick = false;
  float _damage = 1.0f;
  float _throwDamage = 1.0f;
  float _currentDamage = 0.0f;
  float _pickUpRange = 1.0f;
  Hand _animationHand = Hand::Right;  // the hand its animations are made for (Both: two-handed)
  int _useCount = 5;
  WeaponMaterial _defaultMaterail;
  WeaponMaterial _shiningMaterial{platform::Color::White(), 0.6f};
  platform::GameObject* _broken = nullptr;
  std::vector<AttackO> _weaponAttacks;
  platform::Vec2 _throwForce{3.0f, 1.0f};
  bool _instantHide = false;
  float _throwCount = 1.0f;
  AttackO _throwAttack;
  platform::GameObject* _attackEffect = nullptr;
  std::string _hitSound, _breakSound, _dropSound;

  platform::Transform* _myTransform = nullptr;
  platform::Rigidbody* _myRigidBody = nullptr;
  Flicker* _flickerEffect = nullptr;
  FightStage* _stage = nullptr;
  bool _throwed = false;
  bool _throwedCheck = false;
  int _throwDirection = 0;
  unsigned HitLayerMask = 0;
  Hand holdedHand = Hand::Right;
  bool _picked = false;
  bool _enemyWantsToPick = false;
  std::vector<platform::Collider*> _hitBefore;
  platform::GameObject* _holder = nullptr;  // the fighter that held it last: the trace names it

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const platform::Collision& collision) override;

  void ShiningMaterial();
  void DefaultMaterial();
  void BrokeWeapon();
  void Throw(int direction, unsigned mask);
  // A push: x along the left/right axis (times direction), y upward.
  void AddForce(const platform::Vec2& force, float direction);
  platform::Routine ThrowCheck4Hit();
  void Check4Hit();

 private:
  void ApplyMaterial(const WeaponMaterial& material);
  void PlaySound(const std::string& name) const;
};

}  // namespace game
