#pragma once
// An orange pickup: the currency. Pooled inactive by the match at set-up, thrown out of a
// beaten enemy or a broken object, collected by the player walking over it once it has
// settled for a second. Child 1 of its template is the collect effect, left behind to play.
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

class Orange : public platform::Behaviour {
 public:
  static constexpr const char* kSetPickable = "SetPickable";
  static constexpr float kPickableDelay = 1.0f;

  static void DescribeFields(platform::Fields<Orange>& f);

  GamePlayManager* _gamePlayManager = nullptr;
  float _pickUpRange = 1.5f;
  platform::GameObject* _pickUpEffect = nullptr;
  platform::Transform* _myTransform = nullptr;
  platform::Rigidbody* _myRigidBody = nullptr;
  bool _pickable = false;
  int _orangeCount = 0;

  void Awake() override;
  void Update() override;
  void Spawn(const platform::Vec3& position);
  void SetPickable() { _pickable = true; }
};

}  // namespace game
