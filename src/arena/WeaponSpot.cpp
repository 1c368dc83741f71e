/*
 * Places a weapon in the level: validation accepts only an index that stands for a real weapon,
 * and Start turns that index into a template path, spawns it at the spot and keeps its Weapons
 * component.
 */
#include "arena/WeaponSpot.h"

#include "arena/Weapons.h"
#include "meta/Config.h"
#include "meta/RequiredAssets.h"
#include "platform/assets/DecodeContext.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

void WeaponSpot::DescribeFields(platform::Fields<WeaponSpot>& f) { f.Required("_weapon", &WeaponSpot::_weapon); }

void WeaponSpot::ValidateFields(platform::DecodeContext& ctx) const {
  // With four names in the list, 1 to 3 pass and 4 fails.
  if (_weapon >= 1 && _weapon < static_cast<int>(Config::WeaponNames.size())) return;
  platform::PathScope scope(ctx, "_weapon");
  ctx.Fail("a weapon index from 1 to " + std::to_string(Config::WeaponNames.size() - 1) + " of Config.WeaponNames");
}

void WeaponSpot::Start() {
  platform::GameObject* o =
      platform::Resources::Spawn(RequiredAssets::WeaponPath(_weapon), transform()->position(), transform()->rotation());
  _placed = o->GetComponent<Weapons>();
}

}  // namespace game
