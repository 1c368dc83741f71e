/*
 * Builds the weapon event from names, so the record holds no pointers, and sends it to the run
 * trace.
 */
#include "arena/WeaponTrace.h"

#include "arena/Weapons.h"
#include "meta/TraceEvents.h"
#include "platform/core/Trace.h"

namespace game {

void WeaponTrace::Emit(const platform::GameObject* by, const Weapons& weapon, const char* what,
                       std::optional<float> damage) {
  // With no holder the field is still written, as an empty name.
  platform::TraceValue::Object fields = {{trace::field::kObj, by ? platform::Trace::NameOf(by) : std::string()},
                                         {trace::field::kWeapon, platform::Trace::NameOf(weapon.gameObject())},
                                         {trace::field::kWhat, what}};
  // Left out when not given, which keeps "no damage in play" apart from a damage of 0.
  if (damage) fields.push_back({trace::field::kDamage, *damage});
  platform::Trace::Emit(trace::kWeapon, fields);
}

}  // namespace game
