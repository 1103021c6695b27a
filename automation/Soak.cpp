/*
 * Plays whole games in scenes until the requested count is reached and adds up what happened. For
 * each scene RunSoak picks a seed and calls PlayScene, which runs one GameSession under a
 * GameWatch and copies the watch's records into a SceneOutcome before both are destroyed. RunSoak
 * folds that outcome into the SoakResult, tagging each failure with its scene's seed, and
 * PrintSoakReport turns the totals into text. Scenes must run one after another, since they reuse
 * a single folder.
 */
#include "automation/Soak.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <random>

#include "automation/FreshProfile.h"
#include "automation/GameChecks.h"
#include "automation/GameSession.h"
#include "platform/engine/SystemDirs.h"
#include "table/Main.h"

namespace {

struct SceneOutcome {
  std::vector<GameWatch::GameRecord> games;
  std::vector<GameWatch::Failure> failures;
  int64_t frames = 0;     // of game time
  int64_t framesRun = 0;  // that the engine ran; the others changed nothing
  bool restartBlocked = false;
  int matches = 0;
};

// Every scene starts on a fresh profile, in the one folder the scenes share.
SceneOutcome PlayScene(const SoakSetup& setup, uint64_t seed, int games, const std::string& dataDir) {
  EmptyDataDirKeepingProfile(dataDir);
  SessionSetup sessionSetup;
  sessionSetup.dataDir = dataDir;
  sessionSetup.seed = seed;
  sessionSetup.autoplay = true;
  sessionSetup.autoThinkMs = setup.autoThinkMs;
  sessionSetup.logToFile = false;
  sessionSetup.keepRound = false;
  sessionSetup.skipIdleFrames = !setup.everyFrame;
  SceneOutcome outcome;
  {
    GameSession session(sessionSetup);
    GameWatch watch(session.Table());
    const engine::Engine& engine = session.Engine();
    // Milliseconds become frames at 60 a second: the default 4000 ms gives 4000 * 60 / 1000 = 240
    // frames.
    const int settleFrames = setup.settleMs * 60 / 1000;
    const uint64_t first = engine.FrameCount();
    // Bounds the whole scene, so one that never finishes still leaves the loop. With 20 games and
    // 240 settle frames it allows 20 * (maxFramesPerGame + 240) + 600 frames after the first.
    const uint64_t frameLimit = first + static_cast<uint64_t>(games) * (watch.maxFramesPerGame + settleFrames) + 600;
    // Once the scene's games are over the automatic player stops starting
    // new ones, and the scene runs on a little for a late second scoring.
    uint64_t settleEnd = 0;
    // The table is checked after every frame that ran: a skipped one
    // changed nothing a check could see.
    while (engine.FrameCount() < frameLimit) {
      const uint64_t end = settleEnd ? settleEnd : frameLimit;
      session.StepToWork(static_cast<int64_t>(end - engine.FrameCount()));
      ++outcome.framesRun;
      watch.AfterFrame(engine.FrameCount());
      if (settleEnd) {
        if (engine.FrameCount() >= settleEnd) break;
        continue;
      }
      if (watch.GameRunning()) continue;
      // No game is running here, so a last record without `ended` is a game that stopped short;
      // the scene ends at once, with no settle time.
      if (!watch.Games().empty() && !watch.Games().back().ended) break;  // stalled
      bool blocked = session.Auto()->StartBlockedMs() > setup.startWaitMs;
      if (watch.EndedGames() >= games || blocked) {
        outcome.restartBlocked = blocked;
        session.Auto()->startButton = nullptr;
        // The extra 1 keeps settleEnd ahead of the current frame even when settleMs is 0, and a
        // non-zero value is what marks the settle phase. At frame 5000 with 240 settle frames the
        // scene ends at 5241.
        settleEnd = engine.FrameCount() + static_cast<uint64_t>(settleFrames) + 1;
      }
    }
    // Finish has to come before the copies below, or anything it records would be missing from the
    // outcome.
    watch.Finish(engine.FrameCount());
    outcome.games = watch.Games();
    outcome.failures = watch.Failures();
    outcome.frames = static_cast<int64_t>(engine.FrameCount() - first);
    outcome.matches = watch.MatchesEnded();
  }
  return outcome;
}

}  // namespace

SoakResult RunSoak(const SoakSetup& setup, std::ostream* progress) {
  SoakResult result;
  std::string root = setup.dataDir.empty()
                         ? (std::filesystem::path(engine::SystemScratchDir()) / ("bt-soak-" + std::to_string(getpid()))).string()
                         : setup.dataDir;
  // PlayScene empties the folder it is given, so it gets a subfolder and not the caller's dataDir
  // itself.
  const std::string sceneDir = root + "/scene";
  std::mt19937_64 seeds(std::random_device{}());
  uint64_t nextSeed = setup.firstSeed.value_or(0);
  auto started = std::chrono::steady_clock::now();
  int64_t nextReport = 1000;
  while (result.games < setup.games) {
    // A given first seed counts up by one per scene (7, 8, 9); a random seed is the upper 32 bits
    // of a draw.
    uint64_t seed = setup.firstSeed ? nextSeed++ : seeds() >> 32;
    // The last scene is cut to what is left: 50 games at 20 a seed run as 20, 20 and 10.
    int want = static_cast<int>(std::min<int64_t>(setup.gamesPerSeed, setup.games - result.games));
    SceneOutcome scene = PlayScene(setup, seed, want, sceneDir);
    ++result.scenes;
    result.seeds.push_back(seed);
    result.frames += scene.frames;
    result.framesRun += scene.framesRun;
    result.matches += scene.matches;
    if (scene.restartBlocked) ++result.scenesWithoutRestart;
    for (auto& failure : scene.failures) result.failures.push_back({seed, failure.game, failure.frame, failure.what});
    int counted = 0;
    for (auto& game : scene.games) {
      // Records past the requested number stay out of the totals, though their failures were
      // already added above. A stalled game does count, since `ended` is not looked at.
      if (counted == want) break;
      ++counted;
      ++result.games;
      int turns = game.Turns();
      result.turns += turns;
      if (result.games == 1 || turns < result.minTurns) result.minTurns = turns;
      if (turns > result.maxTurns) result.maxTurns = turns;
      if (game.scorings > 0) ++result.scoredGames;
    }
    // A scene that failed before its first game still counts, or a broken
    // build would soak for ever.
    if (counted == 0) ++result.games;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (progress && result.games >= nextReport) {
      *progress << "soak: " << result.games << " games, " << std::fixed << std::setprecision(1)
                << result.GamesPerSecond() << " games/s, " << result.failures.size() << " failures" << std::endl;
      nextReport += 1000;
    }
  }
  // The error_code overloads keep a failed removal from throwing and losing the result.
  std::error_code ec;
  std::filesystem::remove_all(sceneDir, ec);
  if (setup.dataDir.empty()) std::filesystem::remove_all(root, ec);
  return result;
}

void PrintSoakReport(const SoakSetup& setup, const SoakResult& result, std::ostream& out) {
  out << std::fixed << std::setprecision(1);
  out << "soak: " << result.games << " games in " << result.scenes << " scenes (up to " << setup.gamesPerSeed
      << " games a seed), " << result.seconds << " s, " << result.GamesPerSecond() << " games/s\n";
  out << "soak: " << result.TurnsPerGame() << " turns a game (fewest " << result.minTurns << ", most "
      << result.maxTurns << "), " << (result.games ? result.frames / result.games : 0) << " frames a game ("
      << (result.games ? result.framesRun / result.games : 0) << " of them run), "
      << result.scoredGames << " games scored, " << result.matches << " matches ended\n";
  if (!result.seeds.empty()) {
    // Given seeds are consecutive, so the two ends name them all; random ones show only the first,
    // and each failure line carries its own.
    if (setup.firstSeed)
      out << "soak: seeds " << result.seeds.front() << " to " << result.seeds.back() << "\n";
    else
      out << "soak: random seeds, the first " << result.seeds.front() << "\n";
  }
  if (result.scenesWithoutRestart > 0)
    out << "soak: in " << result.scenesWithoutRestart
        << " scenes the start control could not be pressed again after a game\n";
  out << "soak: " << result.failures.size() << " failures\n";
  for (auto& f : result.failures)
    out << "FAIL seed " << f.seed << " game " << f.game << " frame " << f.frame << ": " << f.what << "\n";
}
