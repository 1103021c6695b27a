// The start-up art and sounds three ways, in one run: drawn in parallel (one
// thread a core, at most 8), drawn on one thread, and read back from the
// cache file a later start finds. Pinned to one core (taskset -c 0) the
// parallel drawing is no faster than one thread; the cache is.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "assets/generate/ArtCache.h"
#include "assets/generate/Content.h"

static void BM_BuildContentParallel(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BuildContent());
}
BENCHMARK(BM_BuildContentParallel)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_BuildContentOneThread(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BuildContent({.threads = 1}));
}
BENCHMARK(BM_BuildContentOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ReadArtCache(benchmark::State& state) {
  std::string file = std::filesystem::temp_directory_path() / ("bt-art-bench-" + std::to_string(getpid()));
  std::string key = art::ArtCacheKey({});
  art::WriteArtCache(file, key, BuildContent());
  for (auto _ : state) {
    auto content = art::ReadArtCache(file, key);
    if (!content) state.SkipWithError("the cache was not read back");
    benchmark::DoNotOptimize(content);
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  std::filesystem::remove(file);
}
BENCHMARK(BM_ReadArtCache)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a start registers: the whole of GenerateContent with a warm cache.
static void BM_GenerateContentFromCache(benchmark::State& state) {
  std::string file = std::filesystem::temp_directory_path() / ("bt-art-bench-gen-" + std::to_string(getpid()));
  GenerateContent({.cacheFile = file});
  for (auto _ : state) GenerateContent({.cacheFile = file});
  std::filesystem::remove(file);
}
BENCHMARK(BM_GenerateContentFromCache)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
