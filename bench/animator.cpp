// One animator update of 40 fighters: each a humanoid rig (17 bones, 2 holders) playing the
// sample fighter controller (idle, walk, punch with events and root motion, a carry layer),
// half of them walking and a punch started every few frames, so blends are always running.
// Aim: under 100 us per update.
#include "platform/anim/Animator.h"

#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <string>
#include <vector>

#include "platform/anim/AnimatorSystem.h"
#include "platform/anim/Rig.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/host/EngineTypes.h"

namespace {

constexpr int kFighters = 40;
constexpr float kFrame = 1.0f / 60.0f;

void BM_AnimatorUpdate40Fighters(benchmark::State& state) {
  std::unique_ptr<platform::Engine> owned = bench::QuietEngine();
  platform::Engine& engine = *owned;
  platform::Scene& scene = engine.activeScene();
  std::vector<platform::Animator*> animators;
  for (int i = 0; i < kFighters; ++i) {
    platform::GameObject* root = scene.CreateGameObject("Fighter" + std::to_string(i));
    platform::GameObject* model = scene.CreateGameObject("Model", root->transform());
    platform::BuildRig(model, "anim/rig/Humanoid");
    auto* animator = model->AddComponent<platform::Animator>();
    animator->controller = "anim/controllers/Sample/Fighter";
    animator->SetFloat("Speed", i % 2 == 0 ? 1.0f : 0.0f);
    animator->SetBool("IdleMirror", i % 3 == 0);
    animators.push_back(animator);
  }
  platform::AnimatorSystem& system = scene.System<platform::AnimatorSystem>();
  for (int i = 0; i < 60; ++i) system.Animate(kFrame);
  int frame = 0;
  for (auto _ : state) {
    // Every third frame one fighter (in turn) throws a punch.
    if (frame % 3 == 0) animators[static_cast<size_t>((frame / 3) % kFighters)]->SetTrigger("Attack");
    ++frame;
    system.Animate(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * kFighters);
}
BENCHMARK(BM_AnimatorUpdate40Fighters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
