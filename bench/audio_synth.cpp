// Start-up cost of the sound catalogue, and the mixer's cost per device buffer.
#include <benchmark/benchmark.h>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/MusicSynth.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/host/EngineHost.h"

using namespace platform;

namespace {

// Everything in assets/audio, as the game makes it at start-up (all cores).
void BM_PreloadCatalogue(benchmark::State& state) {
  Log::SetEcho(false);
  for (auto _ : state) {
    EngineHost engine;
    ClipLibrary& clips = AudioSystem::Of(engine).clips();
    clips.recipes();
    clips.Preload();
    benchmark::DoNotOptimize(clips.Get("music/Menu"));
  }
}
BENCHMARK(BM_PreloadCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime();

// One clip on one core, by path.
void BM_SynthesizeOne(benchmark::State& state, const char* path) {
  Log::SetEcho(false);
  EngineHost engine;
  const RecipeBook& book = AudioSystem::Of(engine).clips().recipes();
  for (auto _ : state) {
    if (const SoundRecipe* sound = book.Sound(path)) {
      benchmark::DoNotOptimize(SoundSynth::Render(*sound, 0, book.Seed(path)));
    } else {
      benchmark::DoNotOptimize(MusicSynth::Render(*book.Music(path), book.Seed(path)));
    }
  }
}
BENCHMARK_CAPTURE(BM_SynthesizeOne, HeavyHit, "sfx/HeavyHit")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeOne, FHurt, "voice/FHurt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeOne, MenuMusic, "music/Menu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeOne, BossMusic, "music/Boss")->Unit(benchmark::kMillisecond);

// A full effect pool and the music mixed into one 1024-frame stereo buffer (23 ms of sound).
void BM_MixBuffer(benchmark::State& state) {
  const AudioClip clip("noise", std::vector<float>(44100 * 4, 0.1f));
  Mixer mixer;
  for (int v = 0; v < state.range(0); ++v) mixer.Start(Mixer::VoiceId(v + 1), &clip, 0.0, 0.5f, 1.0f, true);
  std::vector<float> out(2048);
  for (auto _ : state) {
    mixer.Render(out.data(), 1024, 2);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(11)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
