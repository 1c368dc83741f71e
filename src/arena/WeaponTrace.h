#pragma once
// The run trace's `weapon` event: who did what with which weapon, with the damage where a
// blow is in play. One place, so the fighter's and the weapon's own reports read alike.
#include <optional>

namespace platform {
class GameObject;
}

namespace game {

class Weapons;

class WeaponTrace {
 public:
  // `by` may be null (a weapon that lands after its holder is gone); `what` is one of the
  // event's values ("pick", "swing", "wear", "break", "throw", "land", "vanish", "drop", "fire").
  static void Emit(const platform::GameObject* by, const Weapons& weapon, const char* what,
                   std::optional<float> damage = std::nullopt);
};

}  // namespace game
