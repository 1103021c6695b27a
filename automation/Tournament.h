#pragma once
// A tournament: many headless rounds with a level at each seat, the
// automatic player or a Hard player in the human's seat, Normal or Hard in
// the computer seats. The computer seats swap levels from one scene to the
// next, so neither level keeps the seat that moves first after the human.
// Reports each level's share of rounds and of matches won, with a 95 %
// Wilson interval; a level at two seats counts per seat. Each player (a
// place in the levels list) and each seat is also reported on its own: two
// Normal players share the rounds evenly, while the seat right after the
// human wins far more than the one after it.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

enum class SeatLevel { Auto, Normal, Hard };

struct TournamentSetup {
  int64_t rounds = 1000;
  std::array<SeatLevel, 3> levels{SeatLevel::Auto, SeatLevel::Normal, SeatLevel::Hard};
  int roundsPerScene = 20;
  std::optional<uint64_t> firstSeed;  // none: a random seed per scene
  std::string dataDir;                // scratch space; a temporary folder when empty
};

struct TournamentResult {
  struct Tally {
    int64_t seats = 0;       // seat-rounds played at this level
    int64_t rounds = 0;      // rounds won
    int64_t matchSeats = 0;  // seat-matches played
    int64_t matches = 0;     // matches won
  };
  std::array<Tally, 3> byLevel{};  // indexed by SeatLevel
  std::array<Tally, 3> bySeat{};   // indexed by seat, whatever level sat there
  std::array<Tally, 3> byPlayer{}; // indexed by place in the levels list, as it moves between seats
  int64_t rounds = 0;
  int64_t matches = 0;
  int64_t stalled = 0;
  double seconds = 0;
};

// "auto,normal,hard" into levels; "" or what is wrong.
std::string ParseSeatLevels(const std::string& text, std::array<SeatLevel, 3>& levels);
TournamentResult RunTournament(const TournamentSetup& setup, std::ostream* progress);
void PrintTournamentReport(const TournamentSetup& setup, const TournamentResult& result, std::ostream& out);
// The 95 % Wilson interval of `wins` out of `trials`.
std::array<double, 2> WilsonInterval(int64_t wins, int64_t trials);
