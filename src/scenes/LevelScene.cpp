#include "scenes/LevelScene.h"

#include "match/GamePlayManager.h"
#include "meta/DataFunctions.h"
#include "meta/RequiredAssets.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "services/ExitGameScr.h"
#include "services/ServicesObjects.h"

namespace game {

void LevelScene::Build(platform::Scene& scene) {
  // A level opened straight from the command line (or a test) has skipped the splash: a
  // fresh install must still have its sound and music on.
  DataFunctions::ApplyFirstStartDefaults();
  // The ground's top face is at y = 0.
  platform::GameObject* ground = scene.CreateGameObject("Ground");
  ground->layer = platform::LayerMask::NameToLayer("Environment");
  ground->transform()->SetLocalPosition({0.0f, -0.5f, 0.5f * (kFrom + kTo)});
  ground->AddComponent<platform::BoxCollider>()->size = {2.0f * kDepth, 1.0f, kTo - kFrom};

  // Everything the manager looks up must be in the scene before it wakes.
  AddServicesObjects(scene);
  platform::Resources& resources = scene.engine().resources();
  // The street comes with the level's design (the manager builds it).
  for (const char* part : {"Match/CameraRig", "UI/TouchControls", "Match/LevelHud", "UI/HUD", "Match/ScreenEffects"}) {
    resources.Instantiate(resources.LoadTemplate(part), scene);
  }
  platform::GameObject* hub = resources.Instantiate(resources.LoadTemplate("Audio/SoundPlayers"), scene);
  hub->name = "GameManager";
  // In a fight the back key pauses; the quit offer opens from the pause menu instead.
  platform::GameObject* exit = resources.Instantiate(resources.LoadTemplate(RequiredAssets::kExitGame), scene);
  if (ExitGameScr* offer = exit->GetComponent<ExitGameScr>()) offer->_backKey = false;

  platform::GameObject* managerObject = scene.CreateGameObject("GamePlayManager");
  managerObject->SetActive(false);
  GamePlayManager* manager = managerObject->AddComponent<GamePlayManager>();
  manager->_playsLevel = true;
  manager->_playerPrefab.path = kPlayerTemplate;
  managerObject->SetActive(true);
}

}  // namespace game
