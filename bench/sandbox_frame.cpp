// One frame of the sandbox fight: the player, played by the autoplay bot, against 1 to
// 40 enemies - AI decisions, physics steps, animators, hit checks and reactions - at the fixed
// headless frame of 1/60 s. Reports the time per frame, its share of a 60 FPS frame and how
// much faster than real time a headless run plays.
//
// Every fighter's health is topped up after each frame, so that nobody dies and the whole
// run measures a fight in full swing rather than a cleared arena.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

// The bot belongs to the program's own sources, not to the game library.
#include "app/AutoPlayer.cpp"  // NOLINT(bugprone-suspicious-include)
#include "fighter/CharacterControl.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/host/EngineHost.h"
#include "scenes/GameSetup.h"
#include "scenes/SandboxScene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void KeepEveryoneStanding(const std::vector<game::CharacterControl*>& fighters) {
  for (game::CharacterControl* cc : fighters) cc->_currentHealth = cc->_maximumHealth;
}

void BM_SandboxFrame(benchmark::State& state) {
  platform::Log::SetEcho(false);
  platform::EngineOptions options;
  options.dataDir = std::filesystem::temp_directory_path() / "oa-bench-sandbox";
  options.seed = 7;
  platform::EngineHost engine(options);
  game::SetUpGame(engine);
  game::SandboxScene::Options sandbox;
  sandbox.enemies = static_cast<int>(state.range(0));
  engine.scenes().Register("Fight", [sandbox](platform::Scene& s) { game::SandboxScene::Build(s, sandbox); });
  engine.scenes().LoadScene("Fight");
  platform::Scene& scene = engine.activeScene();
  scene.CreateGameObject("AutoPlayer")->AddComponent<app::AutoPlayer>();
  const std::vector<game::CharacterControl*> fighters = scene.FindObjectsOfType<game::CharacterControl>();
  // Two seconds in, everyone has closed in and the fight is on.
  for (int i = 0; i < 120; ++i) {
    engine.Frame(kFrame);
    KeepEveryoneStanding(fighters);
  }
  for (auto _ : state) {
    engine.Frame(kFrame);
    KeepEveryoneStanding(fighters);
  }
  const double frames = static_cast<double>(state.iterations());
  // Game seconds per wall second: how much faster than real time a headless run plays.
  state.counters["x_realtime"] = benchmark::Counter(frames * kFrame, benchmark::Counter::kIsRate);
  // Wall time per game time, in percent: the share of a 60 FPS frame that one frame takes.
  state.counters["pct_of_60fps"] =
      benchmark::Counter(frames * kFrame / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// A fixed ten seconds of fight per run: the fight changes as it goes on (more of the crowd
// closes in, some go down), so runs of different lengths would not measure the same frames.
BENCHMARK(BM_SandboxFrame)
    ->Arg(1)
    ->Arg(3)
    ->Arg(6)
    ->Arg(12)
    ->Arg(20)
    ->Arg(40)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
