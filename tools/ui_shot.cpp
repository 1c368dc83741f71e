// ui-shot TEMPLATE FILE [--size WxH] [NAME=TEXT ...]
//
// Draws one UI template on its own, under a canvas over a dark backdrop, and saves the frame
// as a PNG: pictures of panels for the docs, before (or apart from) the scene that shows them.
// NAME=TEXT first sets the text of the object of that name ("\n" starts a new line). It needs
// a display (xvfb-run will do). The settings keep their first-start values.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "meta/DataFunctions.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/host/EngineHost.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameSetup.h"

namespace {

std::string Unescaped(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool newline = text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n';
    out.push_back(newline ? '\n' : text[i]);
    i += newline ? 1 : 0;
  }
  return out;
}

void Backdrop(platform::Scene& scene, platform::GameObject* canvas) {
  platform::GameObject* back = scene.CreateGameObject("Backdrop", canvas->transform());
  auto* rect = back->AddComponent<platform::RectTransform>();
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->sizeDelta = {0.0f, 0.0f};
  auto* image = back->AddComponent<platform::Image>();
  image->sprite = {"GradientV"};
  image->color = {0.16f, 0.11f, 0.23f, 1.0f};
}

int Usage() {
  std::fprintf(stderr, "usage: ui-shot TEMPLATE FILE [--size WxH] [NAME=TEXT ...]\n");
  return 2;
}

int Shoot(int argc, char** argv) {
  const std::string path = argv[1], file = argv[2];
  int width = 1280, height = 720;
  platform::WindowOptions wo;
  wo.vsync = false;
  wo.hidden = true;
  for (int i = 3; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--size" && std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2) return Usage();
  }
  wo.width = width;
  wo.height = height;
  std::string error;
  auto window = platform::Window::Open(wo, error);
  if (!window) {
    std::fprintf(stderr, "ui-shot: %s\n", error.c_str());
    return 3;
  }
  platform::EngineOptions options;
  options.dataDir = std::filesystem::temp_directory_path() / "oa-ui-shot";
  platform::EngineHost engine(options);
  game::SetUpGame(engine);
  game::DataFunctions::ApplyFirstStartDefaults();
  platform::Screen::SetSize(window->drawableWidth(), window->drawableHeight());
  platform::Scene& scene = engine.activeScene();
  platform::GameObject* canvas = scene.CreateGameObject("Canvas");
  canvas->AddComponent<platform::Canvas>();
  Backdrop(scene, canvas);
  platform::Resources& resources = engine.resources();
  resources.Instantiate(resources.LoadTemplate(path), scene, canvas->transform());
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    const size_t eq = arg.find('=');
    if (eq == std::string::npos) continue;
    platform::GameObject* o = scene.Find(arg.substr(0, eq));
    platform::Text* text = o ? o->GetComponent<platform::Text>() : nullptr;
    if (!text) {
      std::fprintf(stderr, "ui-shot: no text named %s\n", arg.substr(0, eq).c_str());
      return 2;
    }
    text->text = Unescaped(arg.substr(eq + 1));
  }
  engine.RunFrames(2);
  const int w = window->drawableWidth(), h = window->drawableHeight();
  platform::Renderer renderer;
  renderer.Render(engine, w, h);
  return platform::Screenshot::WriteFramebuffer(file, w, h) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  try {
    return Shoot(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ui-shot: %s\n", e.what());
    return 2;
  }
}
