/*
 * Turns a launch request into a stored difficulty and the global level and fighter, and hands back
 * the name of the scene to load. Level and difficulty are checked before anything is written; the
 * fighter id is looked up after the difficulty is saved. A fighter is found by scanning the player
 * templates' JSON for a PlayerControl with that id.
 */
#include "app/LevelLaunch.h"

#include <nlohmann/json.hpp>

#include "meta/Config.h"
#include "meta/DataFunctions.h"
#include "meta/GlobalVariables.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "scenes/LevelScene.h"

namespace app {
namespace {

constexpr const char* kPlayerFolder = "Fighters/Player/";

// The template of the player fighter whose PlayerControl has this _id, or "".
std::string FighterTemplate(platform::Resources& resources, int id) {
  for (const std::string& path : resources.TemplatePaths()) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (path.rfind(kPlayerFolder, 0) != 0) continue;
    const auto& doc = resources.LoadJson("templates/" + path + ".json");
    if (!doc.contains("components") || !doc["components"].is_array()) continue;
    for (const auto& c : doc["components"]) {
      if (c.value("type", "") != "PlayerControl" || !c.contains("fields")) continue;
      // A missing _id reads as 0, so id 0 also matches a PlayerControl without that field. The
      // first match wins.
      if (c["fields"].value("_id", 0) == id) return path;
    }
  }
  return "";
}

}  // namespace

std::string FighterTemplatePath(platform::Engine& engine, int id) {
  const std::string path = FighterTemplate(engine.resources(), id);
  if (path.empty()) throw LaunchError("--fighter " + std::to_string(id) + ": no fighter has that id");
  return path;
}

std::string PrepareLevel(platform::Engine& engine, const LevelLaunch& launch) {
  if (launch.level < 1 || launch.level > game::DataFunctions::DuelLevel) {
    throw LaunchError("--level " + std::to_string(launch.level) + ": no such level (1 to " +
                      std::to_string(game::DataFunctions::DuelLevel) + ")");
  }
  const std::string design = "Levels/Level" + std::to_string(launch.level);
  if (!engine.resources().TemplateExists(design)) throw LaunchError("level template " + design + " is missing");
  // Only the upper bound is refused: a negative value passes and leaves the stored difficulty
  // alone.
  if (launch.difficulty >= game::DataFunctions::DifficultyCount) {
    throw LaunchError("--difficulty " + std::to_string(launch.difficulty) + ": no such difficulty (0 to 3)");
  }
  if (launch.difficulty >= 0) {
    platform::PlayerPrefs::SetInt(game::Config::PP_Diffuculty, launch.difficulty);
    platform::PlayerPrefs::Save();
  }
  // Cleared first, so that without a chosen fighter no path from an earlier launch remains.
  game::GlobalVariables::_player = {};
  if (launch.fighter >= 0) {
    game::GlobalVariables::_player.path = FighterTemplatePath(engine, launch.fighter);
  }
  game::GlobalVariables::_level = launch.level;
  return game::LevelScene::kName;
}

}  // namespace app
