/*
 * Looks for asset faults that would otherwise surface in play, and returns them as a list of
 * errors, each naming a file, a JSON path and what was expected there. CheckGameAssets runs the
 * platform's checks first and then the game's own: required files and templates, partner
 * components, weapon indices, duel lists, level dialogue and the playable fighters. The node
 * checks walk a template's tree recursively and append to one shared vector, so a single run can
 * report many faults. A template that throws while loading is skipped, and the loop goes on with
 * the next.
 */
#include "scenes/GameAssetCheck.h"

#include <filesystem>
#include <map>
#include <string>

#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "meta/RequiredAssets.h"
#include "platform/assets/AssetChecks.h"
#include "platform/assets/FactoryRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/ui/SpriteAtlas.h"
#include "player/PlayerControl.h"
#include "player/PlayerPortraits.h"
#include "services/ServiceSettings.h"
#include "tutorial/Dialogue.h"

namespace game {
namespace {

using platform::AssetError;
using platform::ComponentEntry;
using platform::Template;
using platform::TemplateNode;

// A component the code of `owner` takes with GetComponent (on its own object) or
// GetComponentInChildren (its object or any below) and uses without a null check.
struct ComponentNeed {
  // Both names are compared with the registered type name, so they must match it exactly.
  const char* owner;
  const char* needs;
  bool inChildren;
};

// An owner may have several rows, and each unmet row gives its own error: a CharacterControl alone
// on a bare object is reported three times.
constexpr ComponentNeed kNeeds[] = {
    {"CharacterControl", "Rigidbody", false},
    {"CharacterControl", "Animator", true},
    {"CharacterControl", "AnimationEvents", true},
    {"PlayerControl", "CharacterControl", false},
    {"EnemyControl", "CharacterControl", false},
    {"Weapons", "Rigidbody", false},
    {"Weapons", "Flicker", false},
    {"DialogueManager", "Animator", false},
};

// Designer values that name a weapon by its index into Config.WeaponNames; "*" steps into
// every entry of an array. A value outside the list would index past it when the weapon is
// made, so it is refused here.
struct WeaponIndexField {
  const char* component;
  // The keys lead from the component's fields down to the value: {"_giveWeapons", "*", "_weapon"}
  // reaches _weapon in every entry of the _giveWeapons array.
  std::vector<const char*> path;
  int lowest;  // 0 where 0 means "no weapon"
};

// WeaponSpot is the one row that starts at 1, so a spot set to 0, no weapon, is refused.
const std::vector<WeaponIndexField>& WeaponIndexFields() {
  static const std::vector<WeaponIndexField> fields = {
      {"CharacterControl", {"_bothtHandWeapon"}, 0},
      {"CharacterControl", {"_leftHandWeapon"}, 0},
      {"CharacterControl", {"_rightHandWeapon"}, 0},
      {"WeaponSpot", {"_weapon"}, 1},
      {"LevelDesignScript", {"_giveWeapons", "*", "_weapon"}, 0},
      {"LevelDesignScript", {"_dropCrate", "_weapons", "*"}, 0},
      {"BreakableObj", {"_spawnWeapons", "*"}, 0},
  };
  return fields;
}

// Matches the exact type name; a type derived from it would not count.
bool HasOwn(const TemplateNode& node, const std::string& type) {
  for (const ComponentEntry& c : node.components) {
    if (c.type->name == type) return true;
  }
  return false;
}

// Starts with the node itself, as GetComponentInChildren does, so a partner on the same object
// satisfies the need too.
bool HasBelow(const TemplateNode& node, const std::string& type) {
  if (HasOwn(node, type)) return true;
  for (const TemplateNode& child : node.children) {
    if (HasBelow(child, type)) return true;
  }
  return false;
}

// "$.children[0].components[2].fields" -> "$.children[0].components[2]"
std::string EntryPath(const ComponentEntry& c) {
  // A missing partner concerns the whole component entry, not its fields, so the error points one
  // level up. A path without the suffix is returned unchanged.
  const std::string suffix = ".fields";
  const std::string& p = c.jsonPath;
  return p.ends_with(suffix) ? p.substr(0, p.size() - suffix.size()) : p;
}

void CheckNeeds(const Template& t, const TemplateNode& node, std::vector<AssetError>& errors) {
  for (const ComponentEntry& c : node.components) {
    for (const ComponentNeed& need : kNeeds) {
      if (c.type->name != need.owner) continue;
      // The search starts at the node that carries the owner, so a partner on a parent or a
      // sibling does not satisfy the need.
      if (need.inChildren ? HasBelow(node, need.needs) : HasOwn(node, need.needs)) continue;
      errors.emplace_back(t.file, EntryPath(c),
                          std::string("a ") + need.needs +
                              (need.inChildren ? " on this object or one below it" : " on this object") +
                              " beside the " + need.owner + " (it uses one)");
    }
  }
  for (const TemplateNode& child : node.children) CheckNeeds(t, child, errors);
}

// Follows field.path one key per call, with step counting the keys already used and path growing
// alongside for the message. For {"_dropCrate", "_weapons", "*"}, the value [2, 99] and ten weapon
// names, 2 passes and 99 is reported at "._dropCrate._weapons[1]" as outside 0 to 9.
void CheckIndex(const Template& t, const WeaponIndexField& field, const platform::Json& value, size_t step,
                const std::string& path, std::vector<AssetError>& errors) {
  if (step == field.path.size()) {
    const int highest = static_cast<int>(Config::WeaponNames.size()) - 1;
    // The type is tested first: get<int> throws on a string and would cut 2.7 down to 2.
    if (value.is_number_integer() && value.get<int>() >= field.lowest && value.get<int>() <= highest) return;
    errors.emplace_back(t.file, path,
                        "a weapon index from " + std::to_string(field.lowest) + " to " + std::to_string(highest) +
                            " of Config.WeaponNames");
    return;
  }
  const std::string key = field.path[step];
  if (key == "*") {
    if (!value.is_array()) return;  // the field's own decoder reports the wrong type
    for (size_t i = 0; i < value.size(); ++i) {
      CheckIndex(t, field, value[i], step + 1, path + "[" + std::to_string(i) + "]", errors);
    }
    return;
  }
  // An absent key is no error here, so a template may leave an optional weapon field out.
  if (value.is_object() && value.contains(key)) CheckIndex(t, field, value[key], step + 1, path + "." + key, errors);
}

void CheckWeaponIndices(const Template& t, const TemplateNode& node, std::vector<AssetError>& errors) {
  for (const ComponentEntry& c : node.components) {
    for (const WeaponIndexField& field : WeaponIndexFields()) {
      if (c.type->name == field.component) CheckIndex(t, field, c.fields, 0, c.jsonPath, errors);
    }
  }
  for (const TemplateNode& child : node.children) CheckWeaponIndices(t, child, errors);
}

// A weapon shows, shines and blinks through its first child, the normal model.
void CheckWeaponModel(const Template& t, std::vector<AssetError>& errors) {
  const TemplateNode& root = t.root;
  if (!HasOwn(root, "Weapons")) return;
  // The emptiness test must come first, since front() on an empty vector is undefined. The path
  // below makes the same distinction: "$" without children, otherwise the first child.
  if (!root.children.empty() && HasOwn(root.children.front(), "MeshRenderer")) return;
  errors.emplace_back(t.file, root.children.empty() ? "$" : "$.children[0]",
                      "a first child carrying a MeshRenderer: the weapon's normal model");
}

size_t Entries(const platform::Json& fields, const char* key) {
  // A missing key and a value of another type both count as 0, so the callers report them like an
  // empty list.
  return fields.contains(key) && fields[key].is_array() ? fields[key].size() : 0;
}

// The duel's rival is one index into parallel lists (names, icons, flags), and the profile's
// avatar one of nine: lists out of step would show a rival's name under another's face.
void CheckDuelLists(const Template& t, const TemplateNode& node, std::vector<AssetError>& errors) {
  for (const ComponentEntry& c : node.components) {
    const std::string& type = c.type->name;
    const bool controller = type == "PVPOnline";
    if (controller || type == "PVPWinPanel" || type == "PVPLosePanel") {
      // The two result panels are not checked for names, so there the icons set the expected
      // count. Their icon list then always equals itself, and only the flags can be out of step.
      const size_t names = controller ? Entries(c.fields, "randomName") : Entries(c.fields, "randomIcon");
      if (names == 0) errors.emplace_back(t.file, c.jsonPath, "at least one rival");
      for (const char* list : {"randomIcon", "randomFlag"}) {
        // Five names with five icons and four flags give one error, at randomFlag.
        if (Entries(c.fields, list) != names) {
          errors.emplace_back(t.file, c.jsonPath + "." + list,
                              "one entry per rival (" + std::to_string(names) + "), in the same order");
        }
      }
    }
    // This count is fixed by AvatarCount and does not depend on the number of rivals.
    if (type == "SelfInfo" && Entries(c.fields, "pvpImges") != static_cast<size_t>(DataFunctions::AvatarCount)) {
      errors.emplace_back(t.file, c.jsonPath + ".pvpImges",
                          std::to_string(DataFunctions::AvatarCount) + " avatars, one per avatar button");
    }
  }
  for (const TemplateNode& child : node.children) CheckDuelLists(t, child, errors);
}

// "Levels/Level12" -> 12; 0 for a path that is not a level design.
int LevelOfPath(const std::string& path) {
  const std::string prefix = "Levels/Level";
  // The bare prefix has to be refused here: an empty digit string would pass the digit test below,
  // and stoi throws on it.
  if (!path.starts_with(prefix) || path.size() == prefix.size()) return 0;
  const std::string digits = path.substr(prefix.size());
  // The three-digit limit keeps stoi within range: "999" gives 999, while "1000" gives 0 like any
  // other path that is no level. "Level007" gives 7.
  if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 3) return 0;
  return std::stoi(digits);
}

// The panel shows only the lines of the level it is played on: a level's dialogue without
// them would close the moment it opened.
void CheckLevelDialogue(const Template& t, const TemplateNode& node, int level, std::vector<AssetError>& errors) {
  for (const ComponentEntry& c : node.components) {
    // A trigger that sets no _dialogue at all is passed over.
    if (c.type->name != "DialogueTrigger" || !c.fields.contains("_dialogue")) continue;
    const platform::Json& dialogue = c.fields["_dialogue"];
    const char* field = Dialogue::SentencesFieldFor(level);
    // The order of the tests matters: reading a missing key from a const JSON object is undefined,
    // so contains has to come before the lookup.
    if (dialogue.is_object() && dialogue.contains(field) && dialogue[field].is_array() && !dialogue[field].empty()) {
      continue;
    }
    errors.emplace_back(t.file, c.jsonPath + "._dialogue." + field,
                        "the lines of level " + std::to_string(level) + " (the level this design is for)");
  }
  for (const TemplateNode& child : node.children) CheckLevelDialogue(t, child, level, errors);
}

void CheckRequiredTemplates(platform::Resources& resources, std::vector<AssetError>& errors) {
  for (const RequiredAssets::Template& required : RequiredAssets::Templates()) {
    const std::string file = std::string("templates/") + required.path + ".json";
    // Existence is tested apart from loading, because the catch below stays silent and a missing
    // file would go unreported by this check.
    if (!resources.TemplateExists(required.path)) {
      errors.emplace_back(file, "$", "a template the game spawns by name (the file is missing)");
      continue;
    }
    try {
      const Template& t = resources.LoadTemplate(required.path);
      // A null rootComponent means that the template only has to exist.
      if (required.rootComponent && !HasOwn(t.root, required.rootComponent)) {
        errors.emplace_back(file, "$.components",
                            std::string("a ") + required.rootComponent + " on the root (the game takes it from there)");
      }
    } catch (const AssetError&) {
      // Reported by the check of every template.
    }
  }
}

void CheckRequiredFiles(platform::Resources& resources, std::vector<AssetError>& errors) {
  for (const char* file : RequiredAssets::Files()) {
    if (!resources.FileExists(file)) errors.emplace_back(file, "$", "a file the game reads (it is missing)");
  }
  // There is nothing to parse without the file, so Load is not tried.
  if (!resources.FileExists(RequiredAssets::kSettings)) return;
  try {
    ServiceSettings::Load(resources);
  } catch (const AssetError& e) {
    // This error is kept, unlike those caught around template loads, which another check reports.
    errors.push_back(e);
  }
}

void CheckComponentNeeds(platform::Resources& resources, std::vector<AssetError>& errors) {
  for (const std::string& path : resources.TemplatePaths()) {
    // The try sits inside the loop, so one broken template does not keep the others from being
    // checked.
    try {
      const Template& t = resources.LoadTemplate(path);
      CheckNeeds(t, t.root, errors);
      CheckWeaponIndices(t, t.root, errors);
      CheckWeaponModel(t, errors);
      CheckDuelLists(t, t.root, errors);
      // Level 0 means the path is no level design, and the dialogue check is skipped.
      if (const int level = LevelOfPath(path)) CheckLevelDialogue(t, t.root, level, errors);
    } catch (const AssetError&) {
      // Reported by the check of every template.
    }
  }
}

// The first match wins and null means none. The pointer leads into the node's own list, so it is
// good only while the template is.
const ComponentEntry* OwnEntry(const TemplateNode& node, const std::string& type) {
  for (const ComponentEntry& c : node.components) {
    if (c.type->name == type) return &c;
  }
  return nullptr;
}

// The duel HUD shows the profile's avatar out of the fighter's own list: without a full list
// a chosen avatar would give way to the fighter's portrait.
void CheckDuelAvatars(const Template& t, const ComponentEntry& entry, const PlayerControl& pc,
                      std::vector<AssetError>& errors) {
  const std::string path = entry.jsonPath + ".playerPVPImage";
  if (pc.playerPVPImage.size() != static_cast<size_t>(DataFunctions::AvatarCount)) {
    errors.emplace_back(t.file, path,
                        std::to_string(DataFunctions::AvatarCount) + " duel avatars, one per avatar of the profile");
    // With the wrong count the single names are not looked up, so a list of eight where nine are
    // due gives one error and no more.
    return;
  }
  for (size_t i = 0; i < pc.playerPVPImage.size(); ++i) {
    // The lookup needs a filled atlas: CheckRoster registers the player portraits before it comes
    // here.
    if (!platform::SpriteAtlas::Get().Find(pc.playerPVPImage[i])) {
      errors.emplace_back(t.file, path + "[" + std::to_string(i) + "]",
                          "the name of a sprite, found \"" + pc.playerPVPImage[i] + "\"");
    }
  }
}

// Prices are paid and stats divide and multiply: a negative price would pay the player, a
// stat of 0 makes a fighter that cannot be hurt or cannot hurt.
void CheckFighterValues(const Template& t, const ComponentEntry& entry, const PlayerControl& pc,
                        std::vector<AssetError>& errors) {
  const std::pair<const char*, int> prices[] = {{"_price", pc._price},
                                                {"_healthUpPrice", pc._healthUpPrice},
                                                {"_weaponTecUpPrice", pc._weaponTecUpPrice},
                                                {"_punchUpgradePrice", pc._punchUpgradePrice},
                                                {"_kickUpgradePrice", pc._kickUpgradePrice}};
  for (const auto& [name, value] : prices) {
    // A price of 0 is allowed and makes the item free.
    if (value < 0) errors.emplace_back(t.file, entry.jsonPath + "." + name, "a price of 0 oranges or more");
  }
  const std::pair<const char*, float> stats[] = {{"_health", pc._health},
                                                 {"_punchPower", pc._punchPower},
                                                 {"_kickPower", pc._kickPower},
                                                 {"_weaponTecnique", pc._weaponTecnique}};
  for (const auto& [name, value] : stats) {
    // Written as a negation so that NaN fails too: every comparison with NaN is false, and a plain
    // value <= 0 would let it pass.
    if (!(value > 0.0f)) errors.emplace_back(t.file, entry.jsonPath + "." + name, "a stat above 0");
  }
  if (pc._name.empty()) {
    errors.emplace_back(t.file, entry.jsonPath + "._name", "the fighter's name, for the menu and HUD");
  }
  if (!platform::SpriteAtlas::Get().Find(pc._portrait)) {
    errors.emplace_back(t.file, entry.jsonPath + "._portrait",
                        "the name of a sprite (\"" + PlayerPortraits::SpriteName(t.path) +
                            "\" is this fighter's own portrait), found \"" + pc._portrait + "\"");
  }
  CheckDuelAvatars(t, entry, pc, errors);
}

// Saved progress is kept under the fighters' ids, so no two fighters may share one.
void CheckRoster(platform::Resources& resources, std::vector<AssetError>& errors) {
  // Must precede the loop: the fighters' portrait names are looked up in the atlas, and without
  // this step their own "Portrait/..." sprites might not be there yet.
  PlayerPortraits::Register(resources);
  // Maps each id to the first template path that used it, for the message about a second one.
  std::map<int, std::string> ids;
  for (const std::string& path : PlayerPortraits::TemplatePaths(resources)) {
    try {
      const Template& t = resources.LoadTemplate(path);
      const ComponentEntry* entry = OwnEntry(t.root, "PlayerControl");
      // The two are used together: entry supplies the JSON path for messages, while pc holds the
      // values of the built component.
      const auto* pc = t.root.prototype ? t.root.prototype->GetComponent<PlayerControl>() : nullptr;
      if (!entry || !pc) {
        // The default fighter's own check says so already.
        if (path != RequiredAssets::kDefaultPlayer) {
          errors.emplace_back(t.file, "$.components", "a PlayerControl on the root (a playable fighter's template)");
        }
        continue;
      }
      CheckFighterValues(t, *entry, *pc, errors);
      // emplace leaves an existing entry alone, so each later fighter is compared with the first
      // holder. If three templates share id 4, the second and the third are reported, both naming
      // the first in sorted order.
      const auto [it, fresh] = ids.emplace(pc->_id, path);
      if (!fresh) {
        errors.emplace_back(
            t.file, entry->jsonPath + "._id",
            "a fighter id no other fighter has (" + it->second + " has " + std::to_string(pc->_id) + " too)");
      }
    } catch (const AssetError&) {
      // Reported by the check of every template.
    }
  }
}

}  // namespace

std::vector<AssetError> CheckGameAssets(platform::Resources& resources) {
  std::vector<AssetError> errors = platform::AssetChecks::RunAll(resources);
  std::error_code ec;
  // Without the assets folder the checks below would only add an error for every required file, so
  // the platform's findings are returned alone. The error_code overload keeps a file system
  // failure from throwing.
  if (!std::filesystem::is_directory(resources.root(), ec)) return errors;
  CheckRequiredFiles(resources, errors);
  CheckRequiredTemplates(resources, errors);
  CheckComponentNeeds(resources, errors);
  CheckRoster(resources, errors);
  return errors;
}

}  // namespace game
