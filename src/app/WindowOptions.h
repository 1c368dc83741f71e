#pragma once
// Options of the game in a window (`orange-alley` with no subcommand).
#include <cstdint>
#include <optional>
#include <string>

namespace platform {
class Engine;
}

namespace app {

struct WindowOptions {
  std::string scene = "Sandbox";
  int enemies = 3;       // in the sandbox fight
  int level = 0;         // the level to open; 0: the splash, then the main menu
  bool sandbox = false;  // the sandbox fight instead of a level
  bool menu = false;     // the main menu instead of a level
  bool mute = false;     // no sound device
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  uint32_t seed = 1;
  std::string dataDir;
  std::string assetsDir;
  std::string ads;  // how the house adverts behave (fill, no-fill, fail-open, off); "": the setting
  // Scripted input (JSON lines) played along with the devices; "": none.
  std::string inputFile;
  // With a file: run fixed 1/60 s frames, save frame `frames` (from 1) as a PNG and quit.
  std::string screenshot;
  int frames = 1;
};

// Runs the game in a window until it is closed or the game quits; returns the exit code, or
// nothing when no window can be opened (no display), so the caller can fall back.
std::optional<int> RunWindow(const WindowOptions& options);

// For headless runs that want a picture (`sim --screenshot`): draws the engine's current
// scenes once in a hidden window of the given size and saves the PNG. Returns 0 on success,
// 1 when the file cannot be written, 3 when there is no display.
int SaveWindowScreenshot(platform::Engine& engine, const std::string& file, int width = 1280, int height = 720);

}  // namespace app
