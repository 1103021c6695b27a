#pragma once
// The game's command line, the same for the window and the headless run.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
  bool headless = false;
  bool autoplay = false;
  bool help = false;
  bool version = false;
  std::optional<uint64_t> seed;
  std::string drawsFile;
  std::vector<int64_t> draws;  // read from drawsFile
  std::string dataDir;
  std::string device;
  int64_t soakGames = 0;       // 0: no soak
  int gamesPerSeed = 20;       // soak: games in one scene before the next seed
  bool everyFrame = false;     // headless and soak: run every frame, skip none
  int64_t tournamentRounds = 0;  // 0: no tournament
  std::string levels = "auto,normal,hard";
};

// Fills `options` from the command line and reads the draws file; returns ""
// or what is wrong with the command line.
std::string ParseOptions(int argc, char** argv, AppOptions& options);
std::string UsageText();
// "bluff-table <version>" and a line feed; the version is the build's.
std::string VersionText();
