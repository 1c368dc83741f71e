/*
 * Prepares an engine to run the game without building a scene. SetUpGame puts the component types
 * in place, applies the configuration, then gives the engine's scene manager one builder per scene
 * name. A builder runs later, when its scene is loaded, and fills the scene passed to it.
 */
#include "scenes/GameSetup.h"

#include "arena/ArenaTypes.h"
#include "audio/AudioTypes.h"
#include "camera/CameraTypes.h"
#include "enemy/EnemyTypes.h"
#include "fighter/FighterTypes.h"
#include "match/MatchTypes.h"
#include "menu/MenuTypes.h"
#include "meta/MetaTypes.h"
#include "onboarding/OnboardingTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/host/EngineTypes.h"
#include "player/PlayerPortraits.h"
#include "player/PlayerTypes.h"
#include "scenes/LevelScene.h"
#include "scenes/MenuScene.h"
#include "scenes/SandboxScene.h"
#include "scenes/SplashSceneBuilder.h"
#include "services/ServicesTypes.h"
#include "tutorial/TutorialTypes.h"

namespace game {

void RegisterGameTypes() {
  // The flag belongs to the process, not to an engine: setting up a second engine skips these
  // registrations, while SetUpGame still repeats its own steps.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterPlayerTypes();
  RegisterEnemyTypes();
  RegisterFighterTypes();
  RegisterMatchTypes();
  RegisterCameraTypes();
  RegisterAudioTypes();
  RegisterArenaTypes();
  RegisterMetaTypes();
  RegisterTutorialTypes();
  RegisterOnboardingTypes();
  RegisterServicesTypes();
  RegisterMenuTypes();
}

void SetUpGame(platform::Engine& engine) {
  platform::RegisterEngineTypes();
  RegisterGameTypes();
  platform::ConfigureEngine(engine);
  // Loads must use the same kName constant, as SandboxScene does when it restarts itself.
  engine.scenes().Register(SplashSceneBuilder::kName, [](platform::Scene& scene) { SplashSceneBuilder::Build(scene); });
  engine.scenes().Register(SandboxScene::kName, [](platform::Scene& scene) { SandboxScene::Build(scene); });
  engine.scenes().Register(LevelScene::kName, [](platform::Scene& scene) { LevelScene::Build(scene); });
  engine.scenes().Register(MenuScene::kName, [](platform::Scene& scene) { MenuScene::Build(scene); });
  PlayerPortraits::Register(engine.resources());
}

}  // namespace game
