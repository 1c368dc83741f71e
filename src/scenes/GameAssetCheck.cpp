#include "scenes/GameAssetCheck.h"

#include <filesystem>
#include <string>

#include "meta/RequiredAssets.h"
#include "platform/assets/AssetChecks.h"
#include "platform/assets/FactoryRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"

namespace game {
namespace {

using platform::AssetError;
using platform::ComponentEntry;
using platform::Template;
using platform::TemplateNode;

// A component the code of `owner` takes with GetComponent (on its own object) or
// GetComponentInChildren (its object or any below) and uses without a null check.
struct ComponentNeed {
  const char* owner;
  const char* needs;
  bool inChildren;
};

constexpr ComponentNeed kNeeds[] = {
    {"CharacterControl", "Rigidbody", false},      {"CharacterControl", "Animator", true},
    {"CharacterControl", "AnimationEvents", true}, {"PlayerControl", "CharacterControl", false},
    {"EnemyControl", "CharacterControl", false},   {"Weapons", "Rigidbody", false},
};

bool HasOwn(const TemplateNode& node, const std::string& type) {
  for (const ComponentEntry& c : node.components) {
    if (c.type->name == type) return true;
  }
  return false;
}

bool HasBelow(const TemplateNode& node, const std::string& type) {
  if (HasOwn(node, type)) return true;
  for (const TemplateNode& child : node.children) {
    if (HasBelow(child, type)) return true;
  }
  return false;
}

// "$.children[0].components[2].fields" -> "$.children[0].components[2]"
std::string EntryPath(const ComponentEntry& c) {
  const std::string suffix = ".fields";
  const std::string& p = c.jsonPath;
  return p.ends_with(suffix) ? p.substr(0, p.size() - suffix.size()) : p;
}

void CheckNeeds(const Template& t, const TemplateNode& node, std::vector<AssetError>& errors) {
  for (const ComponentEntry& c : node.components) {
    for (const ComponentNeed& need : kNeeds) {
      if (c.type->name != need.owner) continue;
      if (need.inChildren ? HasBelow(node, need.needs) : HasOwn(node, need.needs)) continue;
      errors.emplace_back(t.file, EntryPath(c),
                          std::string("a ") + need.needs +
                              (need.inChildren ? " on this object or one below it" : " on this object") +
                              " beside the " + need.owner + " (it uses one)");
    }
  }
  for (const TemplateNode& child : node.children) CheckNeeds(t, child, errors);
}

void CheckRequiredTemplates(platform::Resources& resources, std::vector<AssetError>& errors) {
  for (const RequiredAssets::Template& required : RequiredAssets::Templates()) {
    const std::string file = std::string("templates/") + required.path + ".json";
    if (!resources.TemplateExists(required.path)) {
      errors.emplace_back(file, "$", "a template the game spawns by name (the file is missing)");
      continue;
    }
    try {
      const Template& t = resources.LoadTemplate(required.path);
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
}

void CheckComponentNeeds(platform::Resources& resources, std::vector<AssetError>& errors) {
  for (const std::string& path : resources.TemplatePaths()) {
    try {
      const Template& t = resources.LoadTemplate(path);
      CheckNeeds(t, t.root, errors);
    } catch (const AssetError&) {
      // Reported by the check of every template.
    }
  }
}

}  // namespace

std::vector<AssetError> CheckGameAssets(platform::Resources& resources) {
  std::vector<AssetError> errors = platform::AssetChecks::RunAll(resources);
  std::error_code ec;
  if (!std::filesystem::is_directory(resources.root(), ec)) return errors;
  CheckRequiredFiles(resources, errors);
  CheckRequiredTemplates(resources, errors);
  CheckComponentNeeds(resources, errors);
  return errors;
}

}  // namespace game
