#pragma once
// A banana: thrown out of a broken object, it heals whoever reaches it first once it has
// settled for a second, the player before any enemy, and a banana-eating enemy by a quarter
// of what the player would get. Child 1 of its template is the eat effect.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace platform

namespace game {

class GamePlayManager;

class Banana : public platform::Behaviour {
 public:
  static constexpr const char* kSetPickable = "SetPickable";
  static constexpr float kPickableDelay = 1.0f;
  static constexpr float kEnemyShare = 0.25f;

  static void DescribeFields(platform::Fields<Banana>& f);

  GamePlayManager* _gamePlayManager = nullptr;
  float _healthPercent = 40.0f;  // of the eater's maximum health
  float _pickUpRange = 1.2f;
  platform::GameObject* _pickUpEffect = nullptr;
  platform::Transform* _myTransform = nullptr;
  platform::Rigidbody* _myRigidBody = nullptr;
  bool _pickable = false;

  void Awake() override;
  void Update() override;
  // `direction` is +1 or -1: the banana always hops to that side.
  void Spawn(const platform::Vec3& position, int direction);
  void SetPickable() { _pickable = true; }

 private:
  void Eaten();
};

}  // namespace game
