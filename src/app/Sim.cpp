#include <cmath>
#include <iostream>

#include "app/SimOptions.h"
#include "platform/assets/AssetError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "scenes/GameSetup.h"
#include "scenes/SandboxScene.h"

namespace app {
namespace {

platform::EngineOptions EngineOptionsFor(const SimOptions& o) {
  platform::EngineOptions e;
  if (!o.assetsDir.empty()) e.assetsDir = o.assetsDir;
  if (!o.dataDir.empty()) e.dataDir = o.dataDir;
  e.seed = o.seed;
  return e;
}

int CountErrors() {
  int errors = 0;
  for (const platform::LogLine& l : platform::Log::Lines()) errors += l.level == platform::LogLevel::Error;
  return errors;
}

}  // namespace

int RunSim(const SimOptions& options) {
  try {
    platform::Engine engine(EngineOptionsFor(options));
    game::SetUpGame(engine);
    engine.scenes().LoadScene(game::SandboxScene::kName);
    const float dt = 1.0f / 60.0f;
    const int frames = static_cast<int>(std::lround(options.seconds / dt));
    engine.RunFrames(frames, dt);
    const int errors = CountErrors();
    std::cout << "sim: scene " << engine.activeScene().name() << ", " << engine.time().frameCount << " frames, "
              << engine.time().time << " s game time, " << engine.activeScene().objectCount() << " objects, "
              << errors << " errors logged\n";
    return errors == 0 ? 0 : 1;
  } catch (const platform::AssetError& e) {
    std::cerr << "bad data: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace app
