#pragma once
// The design of one level: the root component of a level template ("Levels/Level<N>"). Pure
// designer data; the match manager reads it at set-up and while the waves are played.
#include <vector>

#include "match/DropCrate.h"
#include "match/GiveWeapon.h"
#include "match/Wave.h"
#include "platform/assets/CodecFwd.h"
#include "platform/assets/Prefab.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace game {

class LevelDesignScript : public platform::Behaviour {
 public:
  static void DescribeFields(platform::Fields<LevelDesignScript>& f);
  // Bounds ordered and wave end points rising: the camera only ever scrolls on.
  void ValidateFields(platform::DecodeContext& ctx) const;

  int _diffuculty = 0;  // carries no behaviour
  int _level = 0;       // used only when the design is already part of the scene
  bool _specialBossScene = false;
  platform::Vec3 _handleOffset{0.0f};  // carries no behaviour
  int _dropPercent = 0;
  float _dropCratefreqSecond = 1.0f;
  DropCrate _dropCrate;                      // what each falling crate holds
  std::vector<GiveWeapon> _giveWeapons;      // weapons for enemies and the player's reward
  float _dropCreateDamage = 6.0f;            // replaced at set-up by the level-scaled value
  float _down = 2.5f;                        // highest allowed x
  float _up = -2.5f;                         // lowest allowed x
  float _startPoint = 0.0f;                  // the camera's left limit
  platform::Prefab _street{"Arena/Street"};  // the backdrop the level is fought in front of
  std::vector<Wave> _waves;
};

}  // namespace game
