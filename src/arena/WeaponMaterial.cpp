/*
 * Ties the three values of a weapon's look to their names in the data; none is marked required.
 */
#include "arena/WeaponMaterial.h"

#include "platform/assets/Fields.h"

namespace game {

void WeaponMaterial::DescribeFields(platform::Fields<WeaponMaterial>& f) {
  f.Field("color", &WeaponMaterial::color)
      .Field("emission", &WeaponMaterial::emission)
      .Field("shine", &WeaponMaterial::shine);
}

}  // namespace game
