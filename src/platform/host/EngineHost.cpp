/*
 * Builds the core engine first, then attaches input, resources and preferences to it, each with
 * what the engine needs to drive it. Paths are read through this->options(), because the
 * constructor's parameter has been moved from by then.
 */
#include "platform/host/EngineHost.h"

#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/Preferences.h"

namespace platform {

EngineHost::EngineHost(EngineOptions options) : Engine(std::move(options)) {
  auto input = std::make_shared<Input>();
  // Taken before the move empties the shared pointer; the latch callback relies on the engine
  // keeping the input alive.
  Input* raw = input.get();
  AttachInput(std::move(input), [raw] { raw->Latch(); });
  AttachResources(std::make_shared<Resources>(*this, this->options().assetsDir));
  const std::filesystem::path file = this->options().dataDir / "prefs.json";
  const std::filesystem::path folder = this->options().dataDir;
  // Both paths are captured by value, so the callback does not depend on this constructor's
  // locals.
  AttachPrefs(
      [file, folder] {
        // The store still works in memory; saving will fail and say so again.
        if (std::string problem = DataFolder::Problem(folder); !problem.empty()) {
          Log::Error("Preferences: " + problem + "; progress will not be saved");
        }
        return std::make_shared<Preferences>(file);
      },
      [](Preferences& p) { p.Flush(); });
}

}  // namespace platform
