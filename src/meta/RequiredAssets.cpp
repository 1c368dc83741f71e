#include "meta/RequiredAssets.h"

namespace game {

const std::vector<RequiredAssets::Template>& RequiredAssets::Templates() {
  static const std::vector<Template> templates = {
      {kShadow, nullptr},
      {kHitEffect, nullptr},
      {kDefendEffect, nullptr},
      {kDustEffectJump, nullptr},
      {kDustEffectLand, nullptr},
      {kPowerUpEffect, nullptr},
      {kStreet, nullptr},
      {kCameraRig, nullptr},
      {kTouchControls, nullptr},
      {kSoundPlayers, nullptr},
      {kDefaultPlayer, "PlayerControl"},
      {kDefaultEnemy, "CharacterControl"},
  };
  return templates;
}

const std::vector<const char*>& RequiredAssets::Files() {
  static const std::vector<const char*> files = {kPhysics};
  return files;
}

}  // namespace game
