// The game in a window: the engine's frame driven by real time, rendered after each frame,
// paced to the engine's target frame rate; or a fixed run that saves one frame as a PNG.
#include <SDL.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "app/EngineSettings.h"
#include "app/LevelLaunch.h"
#include "app/WindowEvents.h"
#include "app/WindowOptions.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/host/EngineHost.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/FigurePortrait.h"
#include "platform/render/FramePacer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/ui/Font.h"
#include "platform/ui/ScriptedTaps.h"
#include "platform/ui/SpriteAtlas.h"
#include "scenes/GameSetup.h"
#include "scenes/MenuScene.h"
#include "scenes/SandboxScene.h"
#include "scenes/SplashSceneBuilder.h"

namespace app {
namespace {

bool SaveFrame(const std::string& file, int width, int height) {
  if (!platform::Screenshot::WriteFramebuffer(file, width, height)) {
    std::cerr << "cannot write the screenshot " << file << "\n";
    return false;
  }
  std::cout << "screenshot: " << file << " (" << width << "x" << height << ")\n";
  return true;
}

double Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

int Loop(platform::Engine& engine, platform::Window& window, const WindowOptions& options, double opened) {
  platform::Renderer renderer;
  // The driver holds its own copy of the sprites now; hit tests need only their alpha.
  platform::SpriteAtlas::ReleasePixels();
  platform::FigurePortrait::ReleaseSamples();
  if (const platform::Font* font = platform::Font::Default()) font->ReleaseAtlas();
  WindowEvents events(engine, window);
  engine.beforeFrame.push_back([&events] { events.Pump(); });
  const bool capture = !options.screenshot.empty();
  const int captureFrame = std::max(1, options.frames);
  int result = 0;
  engine.onRender = [&] {
    const int w = window.drawableWidth(), h = window.drawableHeight();
    renderer.Render(engine, w, h);
    if (capture && engine.time().frameCount + 1 == captureFrame) {
      result = SaveFrame(options.screenshot, w, h) ? 0 : 1;
      engine.Quit();
    }
    window.SwapBuffers();
    // How long the player looks at an empty window: a figure to keep small.
    if (opened > 0.0) {
      platform::Log::Info("first frame " + std::to_string(static_cast<int>((Now() - opened) * 1000.0)) +
                          " ms after the window was asked for");
      opened = 0.0;
    }
  };
  platform::FramePacer pacer;
  double last = Now();
  while (!engine.quitRequested()) {
    const double start = Now();
    // A capture runs the same fixed frames as a headless run, so its picture is repeatable.
    engine.Frame(capture ? 1.0f / 60.0f : static_cast<float>(start - last));
    last = start;
    const double wait = capture ? 0.0 : pacer.WaitAfterFrame(Now(), engine.targetFrameRate);
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  engine.onRender = nullptr;
  engine.beforeFrame.clear();
  return result;
}

}  // namespace

std::optional<int> RunWindow(const WindowOptions& options) {
  const double opened = Now();
  // The UI's sprites are painted while the window and its GL driver open; the renderer
  // waits for them only if they are not done by then.
  std::jthread sprites([] { platform::SpriteAtlas::Get().pixels(); });
  // Checked before a window opens, so that a bad data folder is one line and no flash.
  const platform::EngineOptions engineOptions = EngineOptionsFor(options);
  std::optional<platform::ScriptedInput> script;
  if (!options.inputFile.empty()) script = platform::ScriptedInput::Load(options.inputFile);
  platform::WindowOptions wo;
  wo.width = options.width;
  wo.height = options.height;
  wo.fullscreen = options.fullscreen;
  wo.vsync = options.vsync && options.screenshot.empty();
  std::string error;
  std::unique_ptr<platform::Window> window = platform::Window::Open(wo, error);
  if (!window) {
    std::cerr << "orange-alley: " << error << "\n";
    return std::nullopt;
  }
  platform::EngineHost engine(engineOptions);
  game::SetUpGame(engine);
  if (script) script->Attach(engine, platform::ScriptedTaps::Handler());
  // The sandbox fight, for --sandbox: several enemies, starting again after each match.
  game::SandboxScene::Options fight;
  fight.enemies = options.enemies;
  fight.restartAfter = 4.0f;
  engine.scenes().Register(game::SandboxScene::kName,
                           [fight](platform::Scene& s) { game::SandboxScene::Build(s, fight); });
  platform::Screen::SetSize(window->drawableWidth(), window->drawableHeight());
  // On a touch screen the on-screen fight controls show from the start.
  engine.input().touchScreen = SDL_GetNumTouchDevices() > 0;
  // A picture run stays silent; otherwise sound plays when a device opens (else silent).
  if (options.screenshot.empty() && !options.mute) platform::AudioSystem::Of(engine).OpenDevice();
  // The game opens on the splash, which goes on to the main menu; --menu, --level and --sandbox
  // skip it.
  engine.scenes().LoadScene(options.menu         ? std::string(game::MenuScene::kName)
                            : options.sandbox    ? options.scene
                            : options.level != 0 ? PrepareLevel(engine, {options.level})
                                                 : std::string(game::SplashSceneBuilder::kName));
  return Loop(engine, *window, options, opened);
}

int SaveWindowScreenshot(platform::Engine& engine, const std::string& file, int width, int height) {
  platform::WindowOptions wo;
  wo.width = width;
  wo.height = height;
  wo.vsync = false;
  wo.hidden = true;
  std::string error;
  std::unique_ptr<platform::Window> window = platform::Window::Open(wo, error);
  if (!window) {
    std::cerr << "orange-alley: no screenshot: " << error << "\n";
    return 3;
  }
  const int oldW = platform::Screen::width(), oldH = platform::Screen::height();
  const int w = window->drawableWidth(), h = window->drawableHeight();
  platform::Screen::SetSize(w, h);
  int result = 1;
  {
    platform::Renderer renderer;
    renderer.Render(engine, w, h);
    result = SaveFrame(file, w, h) ? 0 : 1;
  }
  platform::Screen::SetSize(oldW, oldH);
  return result;
}

}  // namespace app
