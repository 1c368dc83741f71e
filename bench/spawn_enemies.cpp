// Spawning 100 enemies from a template that is already loaded, as a wave does in a level:
// the object tree, every component with its designer values, the fighter's set-up hooks.
// items_per_second is enemies spawned per second of CPU time; the scene is emptied between rounds outside the clock.
// files_per_spawn counts the looks and reads in the assets folder a spawn makes.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/host/EngineHost.h"
#include "scenes/GameSetup.h"
#include "scenes/SandboxScene.h"

namespace {

constexpr int kEnemies = 100;

void BM_Spawn100Enemies(benchmark::State& state) {
  platform::Log::SetEcho(false);
  platform::EngineOptions options;
  options.dataDir = std::filesystem::temp_directory_path() / "oa-bench-spawn";
  options.seed = 7;
  platform::EngineHost engine(options);
  game::SetUpGame(engine);
  engine.scenes().Register("Empty", [](platform::Scene&) {});
  engine.scenes().LoadScene("Empty");
  platform::Resources& resources = engine.resources();
  const platform::Template& enemy = resources.LoadTemplate(game::SandboxScene::kEnemyTemplate);
  // One round outside the clock, so that what the first spawn reads once is not counted.
  for (int i = 0; i < kEnemies; ++i) resources.Instantiate(enemy, engine.activeScene(), {}, platform::Identity());
  engine.scenes().LoadScene("Empty");
  engine.Frame(1.0f / 60.0f);
  const unsigned long long looks = resources.fileSystemCalls();
  for (auto _ : state) {
    platform::Scene& scene = engine.activeScene();
    for (int i = 0; i < kEnemies; ++i) {
      const platform::Vec3 at(0.0f, 0.0f, 1.5f * static_cast<float>(i));
      benchmark::DoNotOptimize(resources.Instantiate(enemy, scene, at, platform::Identity()));
    }
    state.PauseTiming();
    engine.scenes().LoadScene("Empty");
    engine.Frame(1.0f / 60.0f);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kEnemies);
  // Looks and reads in the assets folder per spawn: a spawn from a loaded template needs none.
  state.counters["files_per_spawn"] =
      static_cast<double>(resources.fileSystemCalls() - looks) / static_cast<double>(state.iterations() * kEnemies);
}
BENCHMARK(BM_Spawn100Enemies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
