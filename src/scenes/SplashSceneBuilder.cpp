/*
 * Instantiates two templates into the given scene, the splash first and then the quit offer, using
 * the resources of the scene's own engine.
 */
#include "scenes/SplashSceneBuilder.h"

#include "meta/RequiredAssets.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace game {

void SplashSceneBuilder::Build(platform::Scene& scene) {
  platform::Resources& resources = scene.engine().resources();
  for (const char* part : {RequiredAssets::kSplash, RequiredAssets::kExitGame})
    resources.Instantiate(resources.LoadTemplate(part), scene);
}

}  // namespace game
