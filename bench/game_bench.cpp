// Whole games on the headless back end at 60 frames per second of game time,
// the automatic player in the human's seat. The headline is the clock that
// skips the frames that change nothing (goal: at least 2,000 games a second
// on one core); beside it, in the same run, the same games frame by frame
// (the old way) and the baseline: the computer seats' decisions of a game
// alone, with no scene.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <unistd.h>

#include "automation/FreshProfile.h"
#include "automation/GameChecks.h"
#include "automation/GameSession.h"
#include "hubs/Cards.h"
#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "platform/engine/Random.h"
#include "platform/engine/SystemDirs.h"
#include "rules/ComMain.h"
#include "rules/FollowCards.h"
#include "rules/HandModel.h"
#include "rules/PlayCards.h"
#include "table/Main.h"

namespace {
constexpr int kMaxFrames = 60 * 60 * 20;

std::string BenchDataDir() {
  static const std::string dir =
      (std::filesystem::path(engine::SystemScratchDir()) / ("bt-game-bench-" + std::to_string(getpid()))).string();
  return dir;
}

SessionSetup Setup(uint64_t seed, bool skipIdleFrames) {
  SessionSetup setup;
  setup.dataDir = BenchDataDir();
  setup.seed = seed;
  setup.autoplay = true;
  setup.autoThinkMs = 100;
  setup.logToFile = false;
  setup.keepRound = false;  // the game's own work; saving the round is the profile bench's
  setup.skipIdleFrames = skipIdleFrames;
  return setup;
}

// Plays the first game of a fresh scene, checking after every frame that
// runs when `watch` is given; returns the frames of game time.
int64_t PlayOneGame(GameSession& session, GameWatch* watch) {
  const uint64_t first = session.Engine().FrameCount();
  while (session.Engine().FrameCount() - first < kMaxFrames) {
    session.StepToWork(static_cast<int64_t>(kMaxFrames - (session.Engine().FrameCount() - first)));
    if (watch) watch->AfterFrame(session.Engine().FrameCount());
    if (GVar::IsEnd) break;
  }
  return static_cast<int64_t>(session.Engine().FrameCount() - first);
}

// The game alone: the scene is built outside the timing. Each game starts on
// a fresh profile, in a file emptied as the soak's are: a new file's key would
// be derived in the game's first frames, where the profile is first written.
void GameFrames(benchmark::State& state, bool skipIdleFrames, bool checked) {
  uint64_t seed = 1;
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyDataDirKeepingProfile(BenchDataDir());
    auto session = std::make_unique<GameSession>(Setup(seed++, skipIdleFrames));
    auto watch = checked ? std::make_unique<GameWatch>(session->Table()) : nullptr;
    state.ResumeTiming();
    frames += PlayOneGame(*session, watch.get());
    state.PauseTiming();
    watch.reset();
    session.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["frames/game"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}

void BM_GameFrames(benchmark::State& state) { GameFrames(state, true, false); }
BENCHMARK(BM_GameFrames)->Unit(benchmark::kMillisecond)->MinTime(3);

// The same games with every frame run, as before idle frames were skipped.
void BM_GameEveryFrame(benchmark::State& state) { GameFrames(state, false, false); }
BENCHMARK(BM_GameEveryFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

// With the invariants checked after every frame that runs, as the soak does.
void BM_GameFramesChecked(benchmark::State& state) { GameFrames(state, true, true); }
BENCHMARK(BM_GameFramesChecked)->Unit(benchmark::kMillisecond)->MinTime(3);

// Turns (plays and checks) in a game of the seeds the benchmarks play.
double TurnsPerGame() {
  static const double turns = [] {
    int total = 0;
    constexpr int kGames = 20;
    for (uint64_t seed = 1; seed <= kGames; ++seed) {
      EmptyDataDirKeepingProfile(BenchDataDir());
      GameSession session(Setup(seed, true));
      GameWatch watch(session.Table());
      PlayOneGame(session, &watch);
      if (!watch.Games().empty()) total += watch.Games().back().Turns();
    }
    return static_cast<double>(total) / kGames;
  }();
  return turns;
}

// The baseline: a game's worth of decisions alone, one a turn (the hand
// model's rebuild, the choice and what to lay), on a mid-game table, with no
// scene, no frames and no animation.
void BM_GameDecisionsAlone(benchmark::State& state) {
  const int turns = static_cast<int>(TurnsPerGame() + 0.5);
  GVar::ResetAll();
  GAction::ResetAll();
  GVar::PlayersCardsList[0] = Cards("00 10 20 01 11 21 02");
  GVar::PlayersCardsList[1] = Cards("03 13 04 05 15 25 06 07 17 08 09 19 2A 3B 0C 33 34");
  GVar::PlayersCardsList[2] = Cards("0C 1C 2C 0B 1B 0A");
  engine::Random::Script({});
  engine::Random::Seed(7);
  ComMain decision(1);
  PlayCards lead(1);
  FollowCards follow(1);
  std::vector<int> laid;
  for (auto _ : state) {
    for (int turn = 0; turn < turns; ++turn) {
      const bool leads = turn % 2 == 0;
      GVar::PreviousPlayerStatementCards = leads ? std::array<int, 2>{-1, 0} : std::array<int, 2>{5, 2};
      GMethod::GetCardsTypeCount(1);
      benchmark::DoNotOptimize(decision.ComAction());
      if (leads) lead.Play([&](const std::vector<int>& cards) { laid = cards; });
      else follow.Follow([&](bool tf, int count) { laid = FollowCards::PickCards(1, 5, tf, count); });
      benchmark::DoNotOptimize(laid.data());
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["turns/game"] = turns;
}
BENCHMARK(BM_GameDecisionsAlone)->Unit(benchmark::kMillisecond)->MinTime(1);

// A game including the scene's build and the profile's creation.
void BM_GameWithSceneBuild(benchmark::State& state) {
  uint64_t seed = 1;
  for (auto _ : state) {
    std::filesystem::remove_all(BenchDataDir());
    GameSession session(Setup(seed++, true));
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
