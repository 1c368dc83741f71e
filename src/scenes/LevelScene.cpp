#include "scenes/LevelScene.h"

#include "match/GamePlayManager.h"
#include "match/GamePlayMenu.h"
#include "match/HUDScript.h"
#include "match/PVPOnline.h"
#include "meta/DataFunctions.h"
#include "meta/GlobalVariables.h"
#include "meta/RequiredAssets.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/ExitGameScr.h"
#include "services/ServicesObjects.h"

namespace game {

namespace {

platform::GameObject* Part(platform::GameObject& root, const char* path) {
  platform::Transform* t = root.transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// The duel overlay and the HUD are separate templates; what each needs of the other is
// joined here. The duel's result panels leave for the menu the way the end panels do, with
// no result counted: the duel has already been counted when its panel opened.
void JoinDuelToHud(platform::GameObject& hud, platform::GameObject& duel) {
  PVPOnline* pvp = duel.GetComponent<PVPOnline>();
  GamePlayMenu* menu = hud.GetComponent<GamePlayMenu>();
  HUDScript* hudScript = hud.GetComponent<HUDScript>();
  pvp->pauseButton = Part(hud, "HUDCompanion/PauseButton");
  pvp->healthBarCancel = Part(hud, "HUD/EnemyHolder");
  menu->PVPWinPanel = Part(duel, "PVPWinPanel");
  menu->PVPLosePanel = Part(duel, "PVPLosePanel");
  menu->HealthBarPVP = Part(duel, "PVP Online/RivalCard/HealthBarPVP");
  if (platform::GameObject* fill = Part(duel, "PVP Online/RivalCard/HealthBarPVP/RivalHealthFill")) {
    hudScript->_enemyPVPHealthBarFill = fill->GetComponent<platform::Image>();
  }
  for (const char* path : {"PVPWinPanel/WinMenuButton", "PVPLosePanel/LoseMenuButton"}) {
    if (platform::GameObject* b = Part(duel, path)) {
      b->GetComponent<platform::Button>()->AddListener([menu] { menu->GoToMenuButton(); });
    }
  }
}

}  // namespace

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
  for (const char* part : {"Match/CameraRig", "UI/TouchControls", "Match/LevelHud", "UI/Onboarding"}) {
    resources.Instantiate(resources.LoadTemplate(part), scene);
  }
  platform::GameObject* hud = resources.Instantiate(resources.LoadTemplate("UI/HUD"), scene);
  resources.Instantiate(resources.LoadTemplate("Match/ScreenEffects"), scene);
  platform::GameObject* duel = resources.Instantiate(resources.LoadTemplate("UI/Duel"), scene);
  JoinDuelToHud(*hud, *duel);
  // The lessons' level has no opening dialogue (it teaches with prompts of its own), and its
  // enemies stand still for the lessons only where a dialogue system is present.
  if (GlobalVariables::_level != DataFunctions::OnboardingLevel) {
    resources.Instantiate(resources.LoadTemplate(RequiredAssets::kDialogue), scene);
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
