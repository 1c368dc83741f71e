#include "match/LevelDesignScript.h"

#include "platform/assets/Fields.h"

namespace game {

void LevelDesignScript::DescribeFields(platform::Fields<LevelDesignScript>& f) {
  f.Field("_specialBossScene", &LevelDesignScript::_specialBossScene);
}

}  // namespace game
