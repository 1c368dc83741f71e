#include "scenes/MenuScene.h"

#include "menu/MenuManager.h"
#include "menu/UserChecker.h"
#include "meta/DataFunctions.h"
#include "meta/MenuScript.h"
#include "meta/RequiredAssets.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/ServicesObjects.h"

namespace game {
namespace {

using platform::GameObject;
using platform::Transform;

void AttachSettings(platform::Scene& scene, Transform* canvas, MenuManager& menu) {
  platform::Resources& resources = scene.engine().resources();
  GameObject* panel = resources.Instantiate(resources.LoadTemplate(RequiredAssets::kSettingsPanel), scene, canvas);
  menu._credits = panel;
  if (Transform* info = panel->transform()->Find("SettingsBox/Info"))
    menu._creditsInfoText = info->gameObject()->GetComponent<platform::Text>();
  if (Transform* close = panel->transform()->Find("SettingsBox/SettingsClose")) {
    if (auto* button = close->gameObject()->GetComponent<platform::Button>())
      button->AddListener([&menu] { menu.OpenCloseCreditMenu(); });
  }
}

void AttachDuelProfile(platform::Scene& scene, Transform* canvas, MenuManager& menu) {
  platform::Resources& resources = scene.engine().resources();
  GameObject* panel = resources.Instantiate(resources.LoadTemplate(RequiredAssets::kDuelProfile), scene, canvas);
  // Left active so that what looks for the profile at creation finds it; the menu hides it
  // on its first frame unless a duel is being set up.
  menu.userInfoPanel = panel;
  if (Transform* switcher = menu.transform()->Find("PanelSwitcher")) {
    if (auto* faces = switcher->gameObject()->GetComponent<MenuScript>()) faces->userInfo = panel;
  }
}

}  // namespace

void MenuScene::Build(platform::Scene& scene) {
  // The menu opened straight from the command line has skipped the splash.
  DataFunctions::ApplyFirstStartDefaults();
  AddServicesObjects(scene);
  platform::Resources& resources = scene.engine().resources();
  GameObject* root = resources.Instantiate(resources.LoadTemplate(RequiredAssets::kMenu), scene);
  MenuManager* menu = root->GetComponent<MenuManager>();
  Transform* canvas = root->transform()->Find("MenuCanvas");
  AttachDuelProfile(scene, canvas, *menu);
  AttachSettings(scene, canvas, *menu);
  // The fader covers whatever the panels added above show.
  if (Transform* fader = canvas->Find("Fader")) {
    fader->SetParent(nullptr, false);
    fader->SetParent(canvas, false);
  }
  scene.CreateGameObject("UserChecker")->AddComponent<UserChecker>();
  resources.Instantiate(resources.LoadTemplate(RequiredAssets::kExitGame), scene);
}

}  // namespace game
