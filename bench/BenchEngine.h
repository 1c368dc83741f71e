#pragma once
// An engine for a benchmark: quiet log, a scratch data folder, the project's assets and a
// fixed seed.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/host/EngineHost.h"
#include "platform/host/EngineTypes.h"

namespace bench {

inline std::unique_ptr<platform::Engine> QuietEngine(const char* dataFolder = "oa-bench", uint32_t seed = 1) {
  platform::Log::SetEcho(false);
  platform::EngineOptions options;
  options.dataDir = std::filesystem::temp_directory_path() / dataFolder;
  options.seed = seed;
  auto engine = std::make_unique<platform::EngineHost>(options);
  platform::ConfigureEngine(*engine);
  return engine;
}

}  // namespace bench
