#pragma once
// Where a fighter fights: the match (or the sandbox's plain hub) behind one small interface.
// The fighter asks it for the stage's bounds and the weapons lying free, and tells it what
// happened through its events; it never needs the match's own header.
#include <optional>
#include <vector>

namespace platform {
class Transform;
}

namespace game {

class FightEvents;
class Weapons;

// Fighters are held at x in [up, down]; those that stay in the stage also at z in [left, right].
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
  // The bounds fighters are held in, or none while they move freely.
  virtual std::optional<StageBounds> FighterBounds() const = 0;
  // Weapons lying free to be picked up; a thrown weapon leaves the list.
  virtual std::vector<Weapons*>& FreeWeapons() = 0;
  // Bananas lying in the street, the first one nearest to be picked up.
  virtual const std::vector<platform::Transform*>& Bananas() const = 0;
};

}  // namespace game
