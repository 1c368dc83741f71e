#pragma once
// A breakable arena object (crate, barrel, bin, box, or a crate falling from the sky). It
// stands still, kinematic, until something breaks it; a fighter may lift, carry and throw it,
// and in flight it strikes fighters and other breakables and breaks on its first hit or on
// landing. Breaking shows the debris model (the second child) blinking away, plays the break
// sound and releases what it holds: oranges, maybe a banana, maybe a weapon. The first child
// is the intact model.
#include <string>
#include <vector>

#include "fighter/AnimationO.h"
#include "fighter/AttackO.h"
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/routine/Routine.h"

namespace platform {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace platform

namespace game {

class Flicker;
class FightStage;

class BreakableObj : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<BreakableObj>& f);
  void ValidateFields(platform::DecodeContext& ctx) const;

  platform::GameObject* _breakeGfx = nullptr;
  FightStage* _stage = nullptr;
  Flicker* _flicker = nullptr;
  std::string _breakSound;
  AnimationO _liftAnimation;
  AnimationO _liftOwerWriteAnimation;
  AttackO _throwAttack;
  float _throwDamage = 1.0f;
  float _currentDamage = 0.0f;
  platform::Vec2 _throwForce{2.0f, 0.5f};
  bool _lifted = false;
  bool _throwed = false;
  bool _throwedCheck = false;
  int _throwDirection = 0;
  unsigned HitLayerMask = 0;
  std::vector<platform::Collider*> _hitBefore;
  platform::Rigidbody* _myRigidBody = nullptr;
  int _orangeCount = 0;
  float _spawnBananaChance = 0.0f;  // percent
  float _bananaHealthPercent = 0.0f;
  std::vector<int> _spawnWeapons;  // indices into Config::WeaponNames
  float _spawnChance = 100.0f;     // percent
  int EnvironmentLayer = -1;
  // Who broke it last, for the run trace (a fighter, a thrown object, a landing).
  platform::GameObject* _breaker = nullptr;

  void Awake() override;
  void OnCollisionEnter(const platform::Collision& collision) override;

  void Breake(int direction);
  void Drop(int direction);
  void Throw(int direction, unsigned hitLayerMask);
  void AddForce(const platform::Vec2& force, float direction);
  platform::Routine ThrowCheck4Hit();
  void Check4Hit();

 private:
  void PlaceDebris();
  // What the break releases, spawned where the templates exist; the names go to the trace.
  int ReleaseOranges();
  bool ReleaseBanana(int direction);
  std::string ReleaseWeapon(int direction);
  void EmitBreak(int oranges, bool banana, const std::string& weapon) const;
};

}  // namespace game
