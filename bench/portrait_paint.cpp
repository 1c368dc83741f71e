// Painting one fighter's portrait in software: the bust's solids, the ink hull and the toon
// shading at four samples a pixel. The atlas paints the roster's eight when it is first drawn
// (a window's start); a headless run never paints them. Aim: under 5 ms a portrait.
#include <benchmark/benchmark.h>

#include "platform/render/FighterLook.h"
#include "platform/render/FigurePortrait.h"

namespace {

void BM_PaintPortrait(benchmark::State& state) {
  platform::FighterLook look;
  look.hairStyle = platform::HairStyle::Spiky;
  look.headband = true;
  for (auto _ : state) benchmark::DoNotOptimize(platform::FigurePortrait::Paint(look));
}
BENCHMARK(BM_PaintPortrait)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
