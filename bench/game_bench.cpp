// Whole games on the headless back end, frame by frame at 60 frames per
// second of game time, the automatic player in the human's seat. Goal: at
// least 100 games a second on one core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "automation/GameChecks.h"
#include "automation/GameSession.h"
#include "hubs/GVar.h"
#include "table/Main.h"

namespace {
constexpr int kMaxFrames = 60 * 60 * 20;

std::string BenchDataDir() {
  static const std::string dir =
      (std::filesystem::temp_directory_path() / ("bt-game-bench-" + std::to_string(getpid()))).string();
  return dir;
}

SessionSetup Setup(uint64_t seed) {
  SessionSetup setup;
  setup.dataDir = BenchDataDir();
  setup.seed = seed;
  setup.autoplay = true;
  setup.autoThinkMs = 100;
  setup.logToFile = false;
  setup.keepRound = false;  // the game's own work; saving the round is the profile bench's
  return setup;
}

// Plays the first game of a fresh scene; returns its frames.
int64_t PlayOneGame(GameSession& session, GameWatch* watch) {
  int64_t frames = 0;
  while (frames < kMaxFrames) {
    session.Frames(1);
    ++frames;
    if (watch) watch->AfterFrame(session.Engine().FrameCount());
    if (GVar::IsEnd) break;
  }
  return frames;
}

// The game alone: the scene is built outside the timing.
void BM_GameFrames(benchmark::State& state) {
  uint64_t seed = 1;
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(BenchDataDir());
    auto session = std::make_unique<GameSession>(Setup(seed++));
    state.ResumeTiming();
    frames += PlayOneGame(*session, nullptr);
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["frames/game"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GameFrames)->Unit(benchmark::kMillisecond)->MinTime(3);

// The same with the invariants checked after every frame, as the soak runs.
void BM_GameFramesChecked(benchmark::State& state) {
  uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(BenchDataDir());
    auto session = std::make_unique<GameSession>(Setup(seed++));
    auto watch = std::make_unique<GameWatch>(session->Table());
    state.ResumeTiming();
    PlayOneGame(*session, watch.get());
    state.PauseTiming();
    watch.reset();
    session.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameFramesChecked)->Unit(benchmark::kMillisecond)->MinTime(3);

// A game including the scene's build and the profile's creation.
void BM_GameWithSceneBuild(benchmark::State& state) {
  uint64_t seed = 1;
  for (auto _ : state) {
    std::filesystem::remove_all(BenchDataDir());
    GameSession session(Setup(seed++));
    PlayOneGame(session, nullptr);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameWithSceneBuild)->Unit(benchmark::kMillisecond)->MinTime(3);
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(BenchDataDir(), ec);
  return 0;
}
