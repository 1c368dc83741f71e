#pragma once
// A place in a level or arena where a weapon lies when the fight starts. The weapon is made
// from its template on the spot's first frame, so it registers with the match like a weapon
// dropped in the fight.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Behaviour.h"

namespace game {

class Weapons;

class WeaponSpot : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<WeaponSpot>& f);
  // A spot names a weapon: an index into Config.WeaponNames other than 0 (no weapon).
  void ValidateFields(platform::DecodeContext& ctx) const;

  int _weapon = 1;
  Weapons* _placed = nullptr;  // the weapon made here, once made

  void Start() override;
};

}  // namespace game
