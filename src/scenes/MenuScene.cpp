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
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ServicesObjects.h"

namespace game {
namespace {

using platform::GameObject;
using platform::Transform;
using platform::Vec2;

GameObject* Panel(platform::Scene& scene, const char* name, Transform* parent, Vec2 size) {
  GameObject* o = scene.CreateGameObject(name, parent);
  o->AddComponent<platform::RectTransform>()->Place(Vec2(0.5f), Vec2(0.0f), size);
  return o;
}

// The settings panel when no settings template exists: the version label and a close button.
GameObject* OwnSettingsPanel(platform::Scene& scene, Transform* canvas, MenuManager& menu) {
  GameObject* panel = Panel(scene, "Settings", canvas, Vec2(900.0f, 560.0f));
  auto* back = panel->AddComponent<platform::Image>();
  back->sprite.name = "Rounded";
  back->type = platform::ImageType::Sliced;
  back->color = platform::Color{0.11f, 0.11f, 0.17f, 0.95f};
  GameObject* info = Panel(scene, "Info", panel->transform(), Vec2(820.0f, 300.0f));
  auto* text = info->AddComponent<platform::Text>();
  text->fontSize = 56.0f;
  text->raycastTarget = false;
  GameObject* close = Panel(scene, "CloseSettingsButton", panel->transform(), Vec2(120.0f, 120.0f));
  close->GetComponent<platform::RectTransform>()->Place(Vec2(1.0f), Vec2(-20.0f), Vec2(120.0f), Vec2(1.0f));
  auto* closeImage = close->AddComponent<platform::Image>();
  closeImage->sprite.name = "Close";
  close->AddComponent<platform::Button>()->AddListener([&menu] { menu.OpenCloseCreditMenu(); });
  return panel;
}

void AttachSettings(platform::Scene& scene, Transform* canvas, MenuManager& menu) {
  platform::Resources& resources = scene.engine().resources();
  GameObject* panel = resources.TemplateExists(MenuScene::kSettingsTemplate)
                          ? resources.Instantiate(resources.LoadTemplate(MenuScene::kSettingsTemplate), scene, canvas)
                          : OwnSettingsPanel(scene, canvas, menu);
  menu._credits = panel;
  Transform* info = panel->transform()->Find("SettingsBox/Info");
  if (!info) info = panel->transform()->Find("Info");
  if (info) menu._creditsInfoText = info->gameObject()->GetComponent<platform::Text>();
  if (Transform* close = panel->transform()->Find("SettingsBox/SettingsClose")) {
    if (auto* button = close->gameObject()->GetComponent<platform::Button>())
      button->AddListener([&menu] { menu.OpenCloseCreditMenu(); });
  }
}

void AttachDuelProfile(platform::Scene& scene, Transform* canvas, MenuManager& menu) {
  platform::Resources& resources = scene.engine().resources();
  GameObject* panel =
      resources.TemplateExists(MenuScene::kDuelProfileTemplate)
          ? resources.Instantiate(resources.LoadTemplate(MenuScene::kDuelProfileTemplate), scene, canvas)
          : Panel(scene, "UserInfo", canvas, Vec2(420.0f, 560.0f));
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
