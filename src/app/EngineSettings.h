#pragma once
// The engine options shared by every way the program runs (window, sim): where the
// designer data and the saved progress live, and the seed.
#include <cstdint>
#include <string>

#include "platform/core/Engine.h"

namespace app {

template <class RunOptions>
platform::EngineOptions EngineOptionsFor(const RunOptions& o) {
  platform::EngineOptions e;
  if (!o.assetsDir.empty()) e.assetsDir = o.assetsDir;
  if (!o.dataDir.empty()) e.dataDir = o.dataDir;
  e.seed = o.seed;
  return e;
}

}  // namespace app
