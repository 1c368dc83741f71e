/*
 * Instantiates every level template in a scratch scene and inspects the resulting design. Problems
 * are appended to the shared error list instead of ending the pass, so one run can report several
 * levels. The pass does nothing until RegisterLevelChecks has registered it.
 */
#include "match/LevelChecks.h"

#include <string>

#include "match/LevelDesignScript.h"
#include "meta/DataFunctions.h"
#include "platform/assets/AssetChecks.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {
namespace {

// Reports each short wave by its own index: on the duel level 8 placed opponents fail and 9 pass,
// elsewhere one is enough. A design without waves gets one error and the loop adds none.
void CheckWaves(const std::string& file, int level, const LevelDesignScript& design,
                std::vector<platform::AssetError>& errors) {
  const size_t needed = level == DataFunctions::DuelLevel ? 9u : 1u;
  if (design._waves.empty()) errors.emplace_back(file, "$.components[0].fields._waves", "at least one wave");
  for (size_t i = 0; i < design._waves.size(); ++i) {
    if (design._waves[i].stillEnemies.size() >= needed) continue;
    errors.emplace_back(file, "$.components[0].fields._waves[" + std::to_string(i) + "].stillEnemies",
                        needed == 1 ? "at least one placed enemy" : "at least 9 placed opponents on the duel level");
  }
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
bool HoldsLevels(const platform::Resources& resources) {
  for (const std::string& path : resources.TemplatePaths()) {
    if (path.rfind("Levels/", 0) == 0) return true;
  }
  return false;
}

// A data folder without any level (a fixture of other data) has nothing to check here; one
// that holds a level must hold them all.
void CheckLevels(platform::Resources& resources, std::vector<platform::AssetError>& errors) {
  if (!HoldsLevels(resources)) return;
  platform::Scene scratch(platform::Engine::Current(), "LevelCheck");
  for (int level = 1; level <= DataFunctions::DuelLevel; ++level) {
    const std::string path = "Levels/Level" + std::to_string(level);
    const std::string file = "templates/" + path + ".json";
    if (!resources.TemplateExists(path)) {
      errors.emplace_back(file, "$", "a level template for level " + std::to_string(level));
      continue;
    }
    // The try sits inside the loop so that a template that fails to load is recorded and the next
    // level is still checked. Only AssetError is caught; other exceptions leave the pass.
    try {
      platform::GameObject* root = resources.Instantiate(resources.LoadTemplate(path), scratch);
      const LevelDesignScript* design = root->GetComponent<LevelDesignScript>();
      // The wave check needs a design, so a root without one is reported and the rest of its
      // checks are skipped.
      if (!design) {
        errors.emplace_back(file, "$.components", "a LevelDesignScript");
        continue;
      }
      if (!scratch.Find("PlayerSpawnPos")) errors.emplace_back(file, "$.children", "a \"PlayerSpawnPos\" object");
      CheckWaves(file, level, *design, errors);
    } catch (const platform::AssetError& e) {
      errors.push_back(e);
    }
  }
}

}  // namespace

void RegisterLevelChecks() { platform::AssetChecks::Register("levels", CheckLevels); }

}  // namespace game
