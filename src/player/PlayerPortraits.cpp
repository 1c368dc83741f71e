#include "player/PlayerPortraits.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetError.h"
#include "platform/assets/DecodeContext.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/render/FighterLook.h"
#include "platform/render/FigurePortrait.h"
#include "platform/ui/SpriteAtlas.h"

namespace game {

std::vector<std::string> PlayerPortraits::TemplatePaths(const platform::Resources& resources) {
  // Only the one folder is listed: the whole template tree is far larger.
  std::vector<std::string> paths;
  const std::filesystem::path dir = resources.root() / "templates" / kFolder;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json") {
      paths.push_back(kFolder + entry.path().stem().string());
    }
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::string PlayerPortraits::SpriteName(const std::string& templatePath) {
  const size_t slash = templatePath.find_last_of('/');
  return kPrefix + (slash == std::string::npos ? templatePath : templatePath.substr(slash + 1));
}

namespace {

// The first FighterLook of a template node or the nodes below it, the one a fighter's
// GetComponentInChildren finds; null when there is none.
const platform::Json* LookFields(const platform::Json& node) {
  if (!node.is_object()) return nullptr;
  if (const auto c = node.find("components"); c != node.end() && c->is_array()) {
    for (const platform::Json& entry : *c) {
      const auto type = entry.is_object() ? entry.find("type") : entry.end();
      if (type != entry.end() && *type == "FighterLook" && entry.contains("fields")) {
        return &entry["fields"];
      }
    }
  }
  if (const auto kids = node.find("children"); kids != node.end() && kids->is_array()) {
    for (const platform::Json& kid : *kids) {
      if (const platform::Json* found = LookFields(kid)) return found;
    }
  }
  return nullptr;
}

}  // namespace

void PlayerPortraits::Register(platform::Resources& resources) {
  // The atlas outlives engines; the same folder's looks need adding only once. Only the
  // looks are decoded, not the whole fighters: a start-up builds one fighter, not all.
  static std::set<std::filesystem::path> done;
  if (!done.insert(resources.root()).second) return;
  for (const std::string& path : TemplatePaths(resources)) {
    platform::FighterLook look;
    try {
      const platform::Json doc = resources.ResolvedTemplateJson(path);
      const platform::Json* fields = LookFields(doc);
      if (!fields) continue;
      platform::DecodeContext ctx("templates/" + path + ".json", &resources);
      platform::FieldsOf<platform::FighterLook>().DecodeInto(*fields, look, ctx);
    } catch (const platform::AssetError&) {
      continue;  // the fighter's own load reports it
    }
    if (!platform::SpriteAtlas::AddPainted(SpriteName(path), platform::FigurePortrait::Painter(look))) {
      platform::Log::Warning("No room in the sprite atlas for the portrait of " + path);
    }
  }
}

}  // namespace game
