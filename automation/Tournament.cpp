/*
 * Plays rounds with a chosen level at each of three seats and reports who wins how often.
 * RunTournament starts one scene after another, swapping the computer seats every other time, and
 * PlayScene steps a session frame by frame, spotting finished rounds through the global GVar state
 * and passing their points to MatchScores. The scene's tally is then credited by level, by seat
 * and by player, and PrintTournamentReport prints the shares with their WilsonInterval. ComLevels
 * and GVar are shared by the whole process, so scenes cannot overlap.
 */
#include "automation/Tournament.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>

#include "automation/GameChecks.h"
#include "automation/GameSession.h"
#include "hubs/ComLevel.h"
#include "hubs/GVar.h"
#include "opponents/HardPlay.h"
#include "platform/engine/SystemDirs.h"

namespace {

const char* LevelName(SeatLevel level) {
  switch (level) {
    case SeatLevel::Auto: return "auto";
    case SeatLevel::Normal: return "normal";
    default: return "hard";
  }
}

// Scores as a match keeps them, to tell who won each match.
struct MatchScores {
  std::array<int, 3> score{100, 100, 100};
  // Adds a round's points; the winner of a match that ends, else -1.
  int Add(const std::array<int, 3>& points) {
    // From {20, 60, 90}, points of {-25, 40, -15} give {-5, 100, 75}: seat 0 is at or below zero,
    // so the match is over and seat 1 wins. The scores then return to 100 each for the next match.
    for (size_t s = 0; s < 3; ++s) score[s] += points[s];
    bool over = false;
    for (int v : score) over = over || v <= 0;
    if (!over) return -1;
    int best = 0;
    // The strict comparison gives a tie to the lowest seat.
    for (int s = 1; s < 3; ++s)
      if (score[static_cast<size_t>(s)] > score[static_cast<size_t>(best)]) best = s;
    score = {100, 100, 100};
    return best;
  }
};

// roundsWon can add up to less than rounds, because a round that ends with no empty hand is
// counted without a winner.
struct SceneTally {
  std::array<int64_t, 3> roundsWon{};
  std::array<int64_t, 3> matchesWon{};
  int64_t rounds = 0, matches = 0;
  bool stalled = false;
};

SceneTally PlayScene(const std::array<SeatLevel, 3>& levels, uint64_t seed, int rounds, const std::string& dataDir) {
  SessionSetup sessionSetup;
  sessionSetup.dataDir = dataDir;
  sessionSetup.seed = seed;
  sessionSetup.autoplay = true;
  sessionSetup.autoThinkMs = 100;
  sessionSetup.logToFile = false;
  sessionSetup.keepRound = false;
  SceneTally tally;
  {
    GameSession session(sessionSetup);
    for (int s = 1; s < 3; ++s)
      ComLevels::seat[static_cast<size_t>(s)] = levels[static_cast<size_t>(s)] == SeatLevel::Hard ? ComLevel::Hard : ComLevel::Normal;
    // `mind` gets a raw pointer and ownership stays here, so this object must live through the
    // last session.Frames call.
    std::unique_ptr<HardPlay> humanSeat;
    if (levels[0] == SeatLevel::Hard) {
      humanSeat = std::make_unique<HardPlay>(0);
      session.Auto()->mind = humanSeat.get();
    }
    MatchScores scores;
    // Starting from the current flag keeps an end that is already showing from being counted as a
    // new round.
    bool wasEnd = GVar::IsEnd;
    int64_t idleFrames = 0;
    // 72,000 frames, twenty minutes at 60 a second, without a round ending.
    const int64_t stallFrames = 60 * 60 * 20;
    while (tally.rounds < rounds) {
      session.Frames(1);
      const bool ended = GVar::IsEnd;
      // Only the change from false to true counts, so a flag that stays up for many frames still
      // makes one round.
      if (ended && !wasEnd) {
        idleFrames = 0;
        int winner = -1;
        for (int s = 0; s < 3; ++s)
          if (GVar::PlayersCardsList[static_cast<size_t>(s)].empty()) winner = s;
        if (winner >= 0) ++tally.roundsWon[static_cast<size_t>(winner)];
        ++tally.rounds;
        // Add must run once for every finished round, even one without a winner, or the running
        // match scores would drift. A match still open when the scene ends is not counted.
        if (int matchWinner = scores.Add(checks::ExpectedPoints()); matchWinner >= 0) {
          ++tally.matchesWon[static_cast<size_t>(matchWinner)];
          ++tally.matches;
        }
      }
      wasEnd = ended;
      if (++idleFrames > stallFrames) {
        tally.stalled = true;
        break;
      }
    }
    // The seat levels are global and would otherwise outlast this session.
    ComLevels::ResetAll();
  }
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  return tally;
}

}  // namespace

// Levels are written as they are read, so after an error the earlier seats may already have
// changed. Names must match exactly, without spaces; an empty text ends with seat at 0 and gets
// the message about three levels.
std::string ParseSeatLevels(const std::string& text, std::array<SeatLevel, 3>& levels) {
  std::stringstream in(text);
  std::string name;
  size_t seat = 0;
  while (std::getline(in, name, ',')) {
    if (seat >= 3) return "--levels takes three levels, one a seat";
    if (name == "auto" && seat == 0) levels[seat] = SeatLevel::Auto;
    else if (name == "normal" && seat > 0) levels[seat] = SeatLevel::Normal;
    else if (name == "hard") levels[seat] = SeatLevel::Hard;
    else return "--levels: \"" + name + "\" cannot play seat " + std::to_string(seat) +
                " (seat 0: auto or hard; seats 1 and 2: normal or hard)";
    ++seat;
  }
  return seat == 3 ? "" : "--levels takes three levels, one a seat";
}

TournamentResult RunTournament(const TournamentSetup& setup, std::ostream* progress) {
  TournamentResult result;
  const std::string root = setup.dataDir.empty()
                               ? (std::filesystem::path(engine::SystemScratchDir()) / ("bt-tournament-" + std::to_string(getpid()))).string()
                               : setup.dataDir;
  std::mt19937_64 seeds(std::random_device{}());
  uint64_t nextSeed = setup.firstSeed.value_or(0);
  const auto started = std::chrono::steady_clock::now();
  int64_t scene = 0, nextReport = 1000;
  while (result.rounds < setup.rounds) {
    std::array<SeatLevel, 3> levels = setup.levels;
    std::array<size_t, 3> player{0, 1, 2};  // who sits at each seat
    // Scenes 0, 2, 4 keep the given order and 1, 3, 5 swap it. With auto, normal, hard, scene 1
    // seats hard at seat 1, and player[1] becomes 2, so seat 1's wins go to the third player.
    if (scene++ % 2 == 1) {
      std::swap(levels[1], levels[2]);
      std::swap(player[1], player[2]);
    }
    const uint64_t seed = setup.firstSeed ? nextSeed++ : seeds() >> 32;
    const int want = static_cast<int>(std::min<int64_t>(setup.roundsPerScene, setup.rounds - result.rounds));
    const SceneTally tally = PlayScene(levels, seed, want, root + "/seed-" + std::to_string(seed));
    // Each seat feeds three tallies. With normal at two seats, a scene of 20 rounds adds 40 to
    // that level's `seats` but 20 to each player's.
    for (size_t s = 0; s < 3; ++s)
      for (auto* counted : {&result.byLevel[static_cast<size_t>(levels[s])], &result.bySeat[s], &result.byPlayer[player[s]]}) {
        counted->seats += tally.rounds;
        counted->rounds += tally.roundsWon[s];
        counted->matchSeats += tally.matches;
        counted->matches += tally.matchesWon[s];
      }
    result.rounds += tally.rounds;
    result.matches += tally.matches;
    if (tally.stalled) ++result.stalled;
    // This moves only the loop's count; the tallies, which the percentages divide by, stay as they
    // were.
    if (tally.rounds == 0) ++result.rounds;  // a scene that never ends a round still moves on
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (progress && result.rounds >= nextReport) {
      *progress << "tournament: " << result.rounds << " rounds" << std::endl;
      nextReport += 1000;
    }
  }
  std::error_code ec;
  if (setup.dataDir.empty()) std::filesystem::remove_all(root, ec);
  return result;
}

// 50 wins in 100 give about 0.404 to 0.596. Unlike a plain p ± error, 0 wins in 100 still give a
// range, 0 to about 0.037. No trials return {0, 0} before the division by n.
std::array<double, 2> WilsonInterval(int64_t wins, int64_t trials) {
  if (trials <= 0) return {0, 0};
  const double z = 1.959964, n = static_cast<double>(trials), p = static_cast<double>(wins) / n;
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

void PrintTournamentReport(const TournamentSetup& setup, const TournamentResult& result, std::ostream& out) {
  out << std::fixed << std::setprecision(1);
  out << "tournament: " << result.rounds << " rounds, " << result.matches << " matches, " << result.seconds << " s; seats "
      << LevelName(setup.levels[0]) << ", " << LevelName(setup.levels[1]) << ", " << LevelName(setup.levels[2])
      << " (the computer seats swap every scene)\n";
  auto line = [&out](const std::string& who, const TournamentResult::Tally& tally) {
    // A level that nobody played has no seats, so it gets no line and no division by zero.
    if (tally.seats == 0) return;
    const auto rounds = WilsonInterval(tally.rounds, tally.seats);
    const auto matches = WilsonInterval(tally.matches, tally.matchSeats);
    out << "tournament: " << who << ": rounds won " << 100.0 * tally.rounds / tally.seats << " % [" << 100 * rounds[0]
        << ", " << 100 * rounds[1] << "], matches won "
        << (tally.matchSeats ? 100.0 * tally.matches / tally.matchSeats : 0.0) << " % [" << 100 * matches[0] << ", "
        << 100 * matches[1] << "] per seat\n";
  };
  for (SeatLevel level : {SeatLevel::Auto, SeatLevel::Normal, SeatLevel::Hard})
    line(LevelName(level), result.byLevel[static_cast<size_t>(level)]);
  // The label uses the levels as given, since a player keeps the same level when moving to the
  // other computer seat.
  for (size_t who = 0; who < 3; ++who)
    line("player " + std::to_string(who + 1) + " (" + LevelName(setup.levels[who]) + ")", result.byPlayer[who]);
  for (size_t seat = 0; seat < 3; ++seat) line("seat " + std::to_string(seat), result.bySeat[seat]);
  if (result.stalled > 0) out << "tournament: " << result.stalled << " scenes stalled\n";
}
