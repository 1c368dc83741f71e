/*
 * Builds the lists of templates and files that the code loads by name. Fixed templates come first,
 * then one per weapon derived from the configured names, so a new weapon name joins the list by
 * itself. Each list is built on first use and then kept.
 */
#include "meta/RequiredAssets.h"

#include <string>

#include "meta/Config.h"

namespace game {

namespace {

// "items/1BaseBallBat" ... : every weapon a fighter can start with, a spot can place or a
// crate can hold.
const std::vector<std::string>& WeaponPaths() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> p;
    // Entry 0 is skipped because weapon types count from 1: four names would give three paths, for
    // types 1 to 3.
    for (size_t i = 1; i < Config::WeaponNames.size(); ++i)
      p.push_back(RequiredAssets::WeaponPath(static_cast<int>(i)));
    return p;
  }();
  return paths;
}

}  // namespace

// The index is not checked, so the caller must keep it within the names; -1 would turn into a huge
// size_t.
std::string RequiredAssets::WeaponPath(int index) { return "items/" + Config::WeaponNames[static_cast<size_t>(index)]; }

const std::vector<RequiredAssets::Template>& RequiredAssets::Templates() {
  static const std::vector<Template> templates = [] {
    std::vector<Template> t = {
        {kShadow, nullptr},
        {kHitEffect, nullptr},
        {kDefendEffect, nullptr},
        {kDustEffectJump, nullptr},
        {kDustEffectLand, nullptr},
        {kPowerUpEffect, nullptr},
        {kStreet, nullptr},
        {kCameraRig, nullptr},
        {kTouchControls, nullptr},
        {kDuel, "PVPOnline"},
        {kDuelProfile, "SelfInfo"},
        {kSoundPlayers, nullptr},
        {kDialogue, "DialogueControls"},
        {kSandboxWeapons, nullptr},
        {kMenu, "MenuManager"},
        {kHouseAdCard, nullptr},
        {kHouseAdBanner, nullptr},
        {kSplash, nullptr},
        {kExitGame, "ExitGameScr"},
        {kSettingsPanel, nullptr},
        {kDefaultPlayer, "PlayerControl"},
        {kDefaultEnemy, "CharacterControl"},
    };
    // Template keeps a bare pointer, which stays valid because the path strings live in a static
    // vector that never changes.
    for (const std::string& path : WeaponPaths()) t.push_back({path.c_str(), "Weapons"});
    return t;
  }();
  return templates;
}

const std::vector<const char*>& RequiredAssets::Files() {
  static const std::vector<const char*> files = {kPhysics, kSettings};
  return files;
}

}  // namespace game
