#include "scenes/GameSetup.h"

#include "platform/EngineTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "player/PlayerTypes.h"
#include "scenes/SandboxScene.h"

namespace game {

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterPlayerTypes();
}

void SetUpGame(platform::Engine& engine) {
  platform::RegisterEngineTypes();
  RegisterGameTypes();
  platform::ConfigureEngine(engine);
  engine.scenes().Register(SandboxScene::kName, [](platform::Scene& scene) { SandboxScene::Build(scene); });
}

}  // namespace game
