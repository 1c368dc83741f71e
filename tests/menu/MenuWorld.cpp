#include "MenuWorld.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "menu/MenuManager.h"
#include "menu/UserChecker.h"
#include "meta/GlobalVariables.h"
#include "meta/TraceEvents.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Objects.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "player/PlayerControl.h"
#include "scenes/GameSetup.h"
#include "support/Taps.h"

namespace menutest {

MenuWorld::MenuWorld(bool window) {
  platform::Log::SetEcho(false);
  // Nothing is drawn: having a render callback at all is what stands for a window.
  if (window) world.engine().onRender = [] {};
  game::SetUpGame(world.engine());
  world.engine().scenes().Register("Level", [](platform::Scene& scene) { scene.CreateGameObject(kLevelStandIn); });
  // Opened before any menu loads, so AnalyticsStartingWith also sees the events of the first load.
  platform::Trace::OpenMemory();
  game::GlobalVariables::_player = {};
  game::GlobalVariables::_level = 0;
}

MenuWorld::~MenuWorld() {
  world.engine().onRender = nullptr;
  platform::Trace::Close();
  // These are static and outlive the world; left set, they would leak into the next test.
  game::GlobalVariables::_player = {};
  game::GlobalVariables::_level = 0;
}

void MenuWorld::Open(const std::function<void()>& prefs, bool returning) {
  // Written before the scene loads, because the first-start check looks for it then. It comes
  // before prefs, so a test can still change it.
  if (returning) platform::PlayerPrefs::SetString(game::UserChecker::kMarker, game::UserChecker::kMarker);
  if (prefs) prefs();
  world.engine().scenes().LoadScene("Menu");
  world.Frames(2);
}

// Throws instead of returning null, so callers can use the result directly.
game::MenuManager& MenuWorld::m() {
  auto* menu = platform::Objects::FindObjectOfType<game::MenuManager>();
  if (!menu) throw std::runtime_error("no menu in the scene");
  return *menu;
}

game::PlayerControl* MenuWorld::Shown() { return m()._playerControl; }

// A missing path fails the test without stopping it; IsShown then answers false and TextOf an
// empty string.
platform::GameObject* MenuWorld::Find(const std::string& path) {
  platform::Transform* t = m().transform()->Find(path);
  EXPECT_NE(t, nullptr) << path;
  return t ? t->gameObject() : nullptr;
}

bool MenuWorld::IsShown(const std::string& path) {
  platform::GameObject* o = Find(path);
  return o && o->activeInHierarchy();
}

std::string MenuWorld::TextOf(const std::string& path) {
  platform::GameObject* o = Find(path);
  return o ? o->GetComponent<platform::Text>()->text : std::string();
}

void MenuWorld::Tap(const std::string& name) {
  testsupport::TapByName(name);
  world.Frames(2);
}

bool MenuWorld::InLevel() { return platform::Objects::Find(kLevelStandIn) != nullptr; }

// False when there is no card, no close control, or the control does not take the click.
bool MenuWorld::CloseAdvert() {
  platform::GameObject* card = world.engine().persistentScene().Find("HouseAdCard");
  if (!card) return false;
  platform::Transform* close = card->transform()->FindDeep("Close");
  return close && platform::UiEvents::Click(close->gameObject());
}

std::vector<std::string> MenuWorld::AnalyticsStartingWith(const std::string& prefix) const {
  std::vector<std::string> names;
  for (const nlohmann::json& e : platform::Trace::Events(game::trace::kAnalytics)) {
    const std::string name = e[game::trace::field::kName];
    // Searching back from position 0 can match only at the start of the name.
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  return names;
}

}  // namespace menutest
