#pragma once
// The soak: many whole games on the headless back end with the automatic
// player in the human's seat and the table checked after every frame that
// runs (GameChecks.h). The clock skips the frames that change nothing
// (HeadlessBackend.h) unless `everyFrame` asks for every one. Games are played in scenes of `gamesPerSeed` games, each
// scene with its own seed and a fresh profile; a failure names the seed and
// the game, and `--soak K --games-per-seed K --seed S` plays that scene again.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct SoakSetup {
  int64_t games = 1;
  int gamesPerSeed = 20;
  std::optional<uint64_t> firstSeed;  // none: a random seed per scene
  std::string dataDir;                // scratch space; a temporary folder when empty
  int autoThinkMs = 100;
  // Game time after the last game of a scene in which a late second scoring
  // would still show.
  int settleMs = 4000;
  // Game time the start control may stay unavailable after a game before the
  // scene is given up and the next seed is taken.
  int startWaitMs = 10000;
  bool everyFrame = false;
};

struct SoakResult {
  struct Failure {
    uint64_t seed = 0;
    int game = 0;
    uint64_t frame = 0;
    std::string what;
  };
  int64_t games = 0;
  int64_t scenes = 0;
  int64_t scoredGames = 0;
  int64_t matches = 0;               // matches that ended
  int64_t turns = 0;
  int minTurns = 0, maxTurns = 0;
  int64_t frames = 0;                // of game time
  int64_t framesRun = 0;             // of those, the frames the engine ran
  int64_t scenesWithoutRestart = 0;  // the start control never came back
  double seconds = 0;
  std::vector<uint64_t> seeds;
  std::vector<Failure> failures;
  double GamesPerSecond() const { return seconds > 0 ? static_cast<double>(games) / seconds : 0; }
  double TurnsPerGame() const { return games ? static_cast<double>(turns) / static_cast<double>(games) : 0; }
};

// `progress` gets a line now and then (may be null).
SoakResult RunSoak(const SoakSetup& setup, std::ostream* progress);
void PrintSoakReport(const SoakSetup& setup, const SoakResult& result, std::ostream& out);
