#pragma once
// One window's events each frame: keyboard and controllers into the input layer, mouse and
// fingers into the UI (and so into the touch controls), typed text into a focused input field,
// F11 for fullscreen, resizes into the screen size, and closing the window into a quit.
#include <memory>

namespace platform {
class Engine;
class Window;
class KeyboardFeed;
class GamepadFeed;
}  // namespace platform

union SDL_Event;

namespace app {

class WindowEvents {
 public:
  WindowEvents(platform::Engine& engine, platform::Window& window);
  ~WindowEvents();
  WindowEvents(const WindowEvents&) = delete;
  WindowEvents& operator=(const WindowEvents&) = delete;

  // Handles every pending event; called at the start of each frame.
  void Pump();
  bool closed() const { return closed_; }

 private:
  void Handle(const SDL_Event& e);
  void HandleWindow(const SDL_Event& e);
  void HandlePointer(const SDL_Event& e);
  bool HandleText(const SDL_Event& e);
  void SyncTextInput();
  void SyncScreen();

  platform::Engine& engine_;
  platform::Window& window_;
  std::unique_ptr<platform::KeyboardFeed> keyboard_;
  std::unique_ptr<platform::GamepadFeed> gamepad_;
  bool textInput_ = false;
  bool closed_ = false;
};

}  // namespace app
