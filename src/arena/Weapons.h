#pragma once
// A weapon lying in the arena or held by a fighter. This holds what the fighters already
// use (pick-up range, hand, wear, sounds, the push of a drop); the throw flight, thrown hits
// and breaking join it with the weapon items.
#include <string>
#include <vector>

#include "fighter/AttackO.h"
#include "fighter/Hand.h"
#include "platform/assets/Fields.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace platform

namespace game {

class Weapons : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<Weapons>& f);

  Hand _animationHand = Hand::Right;  // the hand its animations are made for (Both: two-handed)
  Hand holdedHand = Hand::Right;      // the hand holding it now
  bool _picked = false;
  bool _enemyWantsToPick = false;
  bool _enemyCantPick = false;
  float _pickUpRange = 1.0f;
  float _damage = 1.0f;
  float _throwDamage = 1.0f;
  float _currentDamage = 0.0f;
  int _useCount = 5;
  std::vector<AttackO> _weaponAttacks;
  AttackO _throwAttack;
  platform::GameObject* _attackEffect = nullptr;
  platform::GameObject* _broken = nullptr;
  std::string _hitSound, _breakSound, _dropSound;
  bool _shining = false;  // which material the model shows

  platform::Transform* _myTransform = nullptr;
  platform::Rigidbody* _myRigidBody = nullptr;

  void Awake() override;
  // A push: x along the left/right axis (times direction), y upward.
  void AddForce(const platform::Vec2& force, float direction);
  void ShiningMaterial();
  void DefaultMaterial();
};

}  // namespace game
