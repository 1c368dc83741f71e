/*
 * Starts an engine on the given designer data, sets the game up and prints each asset error to
 * stderr, keeping the run's data in a temporary folder.
 */
#include "app/CheckAssets.h"

#include <iostream>

#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/host/EngineHost.h"
#include "scenes/GameAssetCheck.h"
#include "scenes/GameSetup.h"

namespace app {

int CheckAssets(const std::string& assetsDir) {
  platform::EngineOptions options;
  if (!assetsDir.empty()) options.assetsDir = assetsDir;
  options.dataDir = std::filesystem::temp_directory_path() / "orange-alley-check";
  std::vector<platform::AssetError> errors;
  // An AssetError thrown during start or set-up ends the check with that single problem, while a
  // completed check returns its whole list.
  try {
    platform::EngineHost engine(options);
    game::SetUpGame(engine);
    errors = game::CheckGameAssets(engine.resources());
  } catch (const platform::AssetError& e) {
    errors.push_back(e);
  }
  for (const platform::AssetError& e : errors) std::cerr << "error: " << e.what() << "\n";
  if (!errors.empty()) {
    std::cerr << errors.size() << " problem(s) in " << (assetsDir.empty() ? OA_DEFAULT_ASSETS : assetsDir) << "\n";
    return 2;
  }
  std::cout << "assets ok\n";
  return 0;
}

}  // namespace app
