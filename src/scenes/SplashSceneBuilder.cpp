#include "scenes/SplashSceneBuilder.h"

#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace game {

void SplashSceneBuilder::Build(platform::Scene& scene) {
  platform::Resources& resources = scene.engine().resources();
  for (const char* part : {kSplashTemplate, kExitTemplate}) resources.Instantiate(resources.LoadTemplate(part), scene);
}

}  // namespace game
