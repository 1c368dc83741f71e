#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (functions through
// libepoxy). Resizable; F11 (handled by the window loop) toggles borderless fullscreen.
#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

struct WindowOptions {
  std::string title = "Orange Alley";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;  // for off-screen captures
};

class Window {
 public:
  // Null, with the reason in `error`, when there is no display or no GL 3.3 context.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  // Size of the GL framebuffer in pixels (may differ from the window size on high-DPI screens).
  int drawableWidth() const;
  int drawableHeight() const;
  bool fullscreen() const { return fullscreen_; }
  void ToggleFullscreen();
  bool vsync() const { return vsync_; }
  void SwapBuffers();

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool vsync_ = false;
};

}  // namespace platform
