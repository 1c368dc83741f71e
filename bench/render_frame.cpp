// One rendered frame of the sandbox arena (fighters, street backdrop, shadows, effects, a bar,
// a call-out and the touch controls) at 1280x720 against 1 and 12 enemies, on whatever GL the
// display offers: under xvfb-run that is Mesa's software rasterizer (LP_NUM_THREADS sets its
// threads, taskset the cores). Time is wall time per frame, glFinish included; CPU time counts
// every thread of the process (the rasterizer's too).
// Set OA_RENDER_PNG=file to save the measured frame. OA_RENDER_FRAMES=N renders exactly N frames
// (for counting instructions: the difference of two counts over their frames is one frame's cost).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/host/EngineHost.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/StreetBackdrop.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchButton.h"
#include "scenes/GameSetup.h"
#include "scenes/SandboxScene.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A health bar and a call-out, about what the fight HUD draws, and the touch controls.
void AddHud(platform::Scene& scene) {
  using namespace platform;
  GameObject* canvas = scene.CreateGameObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* frame = scene.CreateGameObject("BarFrame", canvas->transform());
  frame->AddComponent<RectTransform>()->Place({0, 1}, {40, -40}, {620, 64}, {0, 1});
  Image* back = frame->AddComponent<Image>();
  back->sprite = {"Pill"};
  back->type = ImageType::Sliced;
  back->color = {0.11f, 0.09f, 0.19f, 0.9f};
  GameObject* bar = scene.CreateGameObject("Bar", frame->transform());
  bar->AddComponent<RectTransform>()->Place({0, 0.5f}, {12, 0}, {596, 40}, {0, 0.5f});
  Image* fill = bar->AddComponent<Image>();
  fill->sprite = {"Pill"};
  fill->type = ImageType::Filled;
  fill->fillAmount = 0.7f;
  fill->color = {1.0f, 0.55f, 0.1f, 1.0f};
  GameObject* label = scene.CreateGameObject("Label", canvas->transform());
  label->AddComponent<RectTransform>()->Place({0.5f, 1}, {0, -60}, {800, 90}, {0.5f, 1});
  Text* text = label->AddComponent<Text>();
  text->text = "3 HIT!";
  text->fontSize = 72;
  text->color = {1.0f, 0.75f, 0.2f, 1.0f};
  text->outlineColor = {0.11f, 0.09f, 0.19f, 1.0f};
  // The frame as a phone draws it: the on-screen controls shown. The arena brings its own set;
  // a second one over it would double their cost and darken them.
  platform::Engine::Current().input().touchScreen = true;
  if (!scene.FindObjectOfType<TouchButton>()) Resources::Spawn("UI/TouchControls", Vec3(0.0f), Identity());
}

double MainThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct RenderRig {
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<platform::Renderer> renderer;
  std::string error;

  explicit RenderRig(int enemies) {
    platform::Log::SetEcho(false);
    platform::WindowOptions wo;
    wo.width = kWidth;
    wo.height = kHeight;
    wo.vsync = false;
    wo.hidden = true;
    window = platform::Window::Open(wo, error);
    if (!window) return;
    platform::EngineOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "oa-bench-render";
    engine = std::make_unique<platform::EngineHost>(options);
    game::SetUpGame(*engine);
    game::SandboxScene::Options fight;
    fight.enemies = enemies;
    engine->scenes().Register(game::SandboxScene::kName,
                              [fight](platform::Scene& s) { game::SandboxScene::Build(s, fight); });
    platform::Screen::SetSize(kWidth, kHeight);
    engine->scenes().LoadScene(game::SandboxScene::kName);
    platform::Scene& scene = engine->activeScene();
    // The arena as a level shows it, where the sandbox has no backdrop of its own.
    if (!scene.FindObjectOfType<platform::StreetBackdrop>()) {
      scene.CreateGameObject("Street")->AddComponent<platform::StreetBackdrop>();
    }
    AddHud(scene);
    platform::GameObject* spark = scene.CreateGameObject("Spark");
    spark->transform()->SetPosition({0.0f, 1.4f, 0.75f});
    spark->AddComponent<platform::ParticleBurst>()->count = 24;
    engine->RunFrames(3);
    renderer = std::make_unique<platform::Renderer>();
  }
};

void BM_RenderSandboxFrame(benchmark::State& state) {
  RenderRig rig(static_cast<int>(state.range(0)));
  if (!rig.window) {
    state.SkipWithError(("no display: run under xvfb-run (" + rig.error + ")").c_str());
    return;
  }
  const double mainStart = MainThreadSeconds();
  for (auto _ : state) {
    rig.renderer->Render(*rig.engine, kWidth, kHeight);
    glFinish();
  }
  // The calling thread alone: what the game and the driver's vertex and set-up work cost,
  // apart from the rasterizer's own threads.
  state.counters["mainThreadMs"] =
      (MainThreadSeconds() - mainStart) * 1000.0 / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  const auto& s = rig.renderer->stats();
  state.counters["FPS"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["figures"] = s.figures;
  state.counters["figureParts"] = s.figureParts;
  state.counters["streetChunks"] = s.streetChunks;
  state.counters["uiTriangles"] = s.uiQuads;
  if (const char* png = std::getenv("OA_RENDER_PNG")) {
    platform::Screenshot::WritePng(png, kWidth, kHeight, platform::Renderer::ReadPixels(kWidth, kHeight));
  }
}
void Configure(benchmark::internal::Benchmark* b) {
  b->ArgName("enemies")->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
  if (const char* frames = std::getenv("OA_RENDER_FRAMES")) {
    b->Iterations(std::max(1, std::atoi(frames)));
  } else {
    b->MinTime(2.0);
  }
}
BENCHMARK(BM_RenderSandboxFrame)->Apply(Configure);

}  // namespace

BENCHMARK_MAIN();
