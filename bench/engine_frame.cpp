// One engine frame with 1,000 behaviours, each with a frame update, a physics-step update and
// a pending delayed call: the engine's own cost per frame.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {

class Busy : public platform::Behaviour {
 public:
  float acc = 0.0f;
  void Awake() override {
    Invoke("Later", 1.0e6f, [this] { acc = 0.0f; });
  }
  void Update() override { acc += platform::Time::deltaTime(); }
  void FixedUpdate() override { acc -= platform::Time::deltaTime(); }
};

void BM_EngineFrame1000(benchmark::State& state) {
  std::unique_ptr<platform::Engine> owned = bench::QuietEngine();
  platform::Engine& engine = *owned;
  for (int i = 0; i < 1000; ++i) {
    engine.activeScene().CreateGameObject("B" + std::to_string(i))->AddComponent<Busy>();
  }
  engine.Frame(1.0f / 60.0f);
  for (auto _ : state) {
    // 0.02 s frames: one physics step each, like a 50 Hz display.
    engine.Frame(0.02f);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_EngineFrame1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
