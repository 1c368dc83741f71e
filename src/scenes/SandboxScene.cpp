#include "scenes/SandboxScene.h"

#include "platform/core/LayerMask.h"
#include "platform/core/Scene.h"

namespace game {

void SandboxScene::Build(platform::Scene& scene) {
  platform::GameObject* ground = scene.CreateGameObject("Ground");
  ground->layer = platform::LayerMask::NameToLayer("Environment");
  ground->transform()->SetLocalScale({6.0f, 1.0f, 60.0f});
}

}  // namespace game
