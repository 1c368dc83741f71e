#pragma once
// Where a fighter fights: the match (or the sandbox's plain hub) behind one small interface.
// The fighter asks it for the stage's bounds and the weapons lying free, and tells it what
// happened through its events; it never needs the match's own header.
#include <vector>

#include "platform/core/Math.h"

namespace platform {
class Transform;
}

namespace game {

class FightEvents;
class Weapons;

// The street's extent: x (depth) in [up, down], z (along the street) in [left, right].
struct StageBounds {
  float up;
  float down;
  float left;
  float right;
};

class FightStage {
 public:
  virtual ~FightStage() = default;

  virtual FightEvents& Events() = 0;
  virtual StageBounds Bounds() const = 0;
  // Whether fighters are held inside the bounds (weapons always are).
  virtual bool ClampsFighters() const = 0;
  // The special boss's scene also holds weapons along the street.
  virtual bool SpecialBossScene() const = 0;
  // Every weapon of the stage, and those lying free to be picked up (a thrown one leaves it).
  virtual std::vector<Weapons*>& AllWeapons() = 0;
  virtual std::vector<Weapons*>& FreeWeapons() = 0;
  // The stage's own object: debris of a broken object outlives the object under it.
  virtual platform::Transform* StageTransform() = 0;
  // Bananas lying in the street, the first one nearest to be picked up.
  virtual const std::vector<platform::Transform*>& Bananas() const = 0;
  // A broken object's pickups: `count` oranges worth one each, as many as the stage's pool
  // still holds, and a banana hopping towards `direction` (a `healthPercent` above 0
  // replaces the banana's own).
  virtual void ThrowOranges(const platform::Vec3& at, int count) = 0;
  virtual void ThrowBanana(const platform::Vec3& at, int direction, float healthPercent) = 0;
};

}  // namespace game
