// Levels headless. BM_LevelLoad builds the level scene - the design, the street, the player
// and every wave's enemies set up with their scaled values - and reports the time per load.
// BM_WholeLevel plays a level with the autoplay bot from its load to the end of the match (or
// 15 minutes of game time) at the fixed headless frame of 1/60 s, and reports how much faster
// than real time it plays (x_realtime) and the game seconds one play lasted.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

// The bot belongs to the program's own sources, not to the game library.
#include "app/AutoPlayer.cpp"  // NOLINT(bugprone-suspicious-include)
#include "match/GamePlayManager.h"
#include "meta/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/host/EngineHost.h"
#include "scenes/GameSetup.h"
#include "scenes/LevelScene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMostFrames = 15 * 60 * 60;

platform::EngineOptions Options(const char* name, uint32_t seed) {
  platform::Log::SetEcho(false);
  platform::EngineOptions options;
  options.dataDir = std::filesystem::temp_directory_path() / name;
  options.seed = seed;
  return options;
}

void RegisterLevel(platform::Engine& engine, int level) {
  game::SetUpGame(engine);
  game::GlobalVariables::_level = level;
  engine.scenes().Register(game::LevelScene::kName, [](platform::Scene& s) { game::LevelScene::Build(s); });
  engine.scenes().Register("Empty", [](platform::Scene&) {});
}

void BM_LevelLoad(benchmark::State& state) {
  platform::EngineHost engine(Options("oa-bench-level-load", 7));
  RegisterLevel(engine, static_cast<int>(state.range(0)));
  engine.scenes().LoadScene(game::LevelScene::kName);  // templates read and cached once
  for (auto _ : state) {
    state.PauseTiming();
    engine.scenes().LoadScene("Empty");
    engine.Frame(kFrame);
    state.ResumeTiming();
    engine.scenes().LoadScene(game::LevelScene::kName);
  }
}
BENCHMARK(BM_LevelLoad)->Arg(1)->Arg(12)->Arg(24)->Arg(26)->Unit(benchmark::kMillisecond);

void BM_WholeLevel(benchmark::State& state) {
  double gameSeconds = 0.0;
  uint32_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<platform::EngineHost>(Options("oa-bench-level-play", seed++));
    RegisterLevel(*engine, static_cast<int>(state.range(0)));
    engine->sceneLoaded.push_back(
        [](platform::Scene& s) { s.CreateGameObject("AutoPlayer")->AddComponent<app::AutoPlayer>(); });
    engine->scenes().LoadScene(game::LevelScene::kName);
    const game::GamePlayManager* match = engine->activeScene().FindObjectOfType<game::GamePlayManager>();
    state.ResumeTiming();
    int frames = 0;
    while (frames < kMostFrames && match->result().empty()) {
      engine->Frame(kFrame);
      ++frames;
    }
    gameSeconds += frames * static_cast<double>(kFrame);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["x_realtime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["game_s"] = benchmark::Counter(gameSeconds / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WholeLevel)->Arg(1)->Arg(12)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
