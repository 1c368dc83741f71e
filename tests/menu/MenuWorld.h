#pragma once
// The main menu loaded the way the game loads it, in a test world, with the trace in memory.
// The level scene is a stand-in that only marks its load, so starting a fight is cheap.
// Unless a test says otherwise the player has started the game before (the first-start
// check lets the menu stay).
#include <functional>
#include <string>

#include "support/TestWorld.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace game {
class MenuManager;
class PlayerControl;
}  // namespace game

namespace menutest {

class MenuWorld {
 public:
  static constexpr const char* kLevelStandIn = "LevelStandIn";

  // In a window, adverts keep their cards up until closed.
  explicit MenuWorld(bool window = false);
  ~MenuWorld();

  // Loads the menu; `prefs` runs first, on the store, as saved progress.
  void Open(const std::function<void()>& prefs = {}, bool returning = true);
  void Reopen() { Open({}, true); }

  game::MenuManager& m();
  game::PlayerControl* Shown();
  // An object under the menu's root, by path (shown or not); fails the test when missing.
  platform::GameObject* Find(const std::string& path);
  bool IsShown(const std::string& path);
  std::string TextOf(const std::string& path);
  // A tap at the centre of the named object on screen, as a finger makes it; two frames follow.
  void Tap(const std::string& name);
  bool InLevel();
  // Closes the advert card on screen by its close control.
  bool CloseAdvert();
  // The analytics events sent so far whose name starts with `prefix`.
  std::vector<std::string> AnalyticsStartingWith(const std::string& prefix) const;

  testsupport::TestWorld world;
};

}  // namespace menutest
