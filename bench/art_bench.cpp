// The whole start-up generation of art and sounds, as the game runs it, and
// its single-threaded cost for comparison.
#include <benchmark/benchmark.h>

#include "assets/generate/Content.h"

static void BM_GenerateContent(benchmark::State& state) {
  for (auto _ : state) GenerateContent();
}
BENCHMARK(BM_GenerateContent)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_BuildContentOneThread(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BuildContent({.threads = 1}));
}
BENCHMARK(BM_BuildContentOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
