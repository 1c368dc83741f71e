#pragma once
// The engine options shared by every way the program runs (window, sim): where the
// designer data and the saved progress live, and the seed. Throws UsageError when the data
// folder cannot be written: better said at start than found out after a game that saved nothing.
#include <cstdint>
#include <string>

#include "app/UsageError.h"
#include "platform/core/Engine.h"
#include "platform/prefs/DataFolder.h"

namespace app {

template <class RunOptions>
platform::EngineOptions EngineOptionsFor(const RunOptions& o) {
  platform::EngineOptions e;
  if (!o.assetsDir.empty()) e.assetsDir = o.assetsDir;
  e.dataDir = o.dataDir.empty() ? platform::Engine::DefaultDataDir() : std::filesystem::path(o.dataDir);
  if (std::string problem = platform::DataFolder::Problem(e.dataDir); !problem.empty()) throw UsageError(problem);
  e.seed = o.seed;
  return e;
}

}  // namespace app
