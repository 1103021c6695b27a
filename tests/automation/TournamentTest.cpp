// The tournament: levels read from the command line, every round counted
// once for one winning seat, and the interval it reports.
#include <gtest/gtest.h>

#include <filesystem>

#include "automation/Tournament.h"

namespace {

TEST(Tournament, ReadsOneLevelASeatAndRefusesALevelASeatCannotPlay) {
  struct Case { const char* text; bool ok; };
  for (const Case& c : {Case{"auto,normal,hard", true}, Case{"hard,hard,normal", true}, Case{"auto,normal", false},
                        Case{"normal,normal,hard", false}, Case{"auto,auto,hard", false},
                        Case{"auto,normal,hard,hard", false}, Case{"auto,Normal,hard", false}}) {
    std::array<SeatLevel, 3> levels{};
    EXPECT_EQ(ParseSeatLevels(c.text, levels).empty(), c.ok) << c.text;
  }
  std::array<SeatLevel, 3> levels{};
  ASSERT_EQ(ParseSeatLevels("hard,normal,hard", levels), "");
  EXPECT_EQ(levels, (std::array<SeatLevel, 3>{SeatLevel::Hard, SeatLevel::Normal, SeatLevel::Hard}));
}

TEST(Tournament, WilsonIntervalStaysInsideZeroToOneAndNarrowsWithMoreRounds) {
  auto few = WilsonInterval(5, 10), many = WilsonInterval(500, 1000);
  EXPECT_LT(few[0], 0.5);
  EXPECT_GT(few[1], 0.5);
  EXPECT_LT(many[1] - many[0], few[1] - few[0]);
  EXPECT_NEAR(many[0], 0.469, 0.001);
  EXPECT_NEAR(WilsonInterval(0, 10)[0], 0.0, 1e-9);
  EXPECT_NEAR(WilsonInterval(10, 10)[1], 1.0, 1e-9);
  EXPECT_LE(WilsonInterval(10, 10)[1], 1.0);
}

TEST(Tournament, EveryRoundIsWonByOneSeatAndEverySeatIsCounted) {
  TournamentSetup setup;
  setup.rounds = 6;
  setup.roundsPerScene = 3;
  setup.firstSeed = 5;
  setup.levels = {SeatLevel::Hard, SeatLevel::Normal, SeatLevel::Hard};
  setup.dataDir = (std::filesystem::temp_directory_path() / "bt-tournament-test").string();
  TournamentResult result = RunTournament(setup, nullptr);
  EXPECT_EQ(result.rounds, 6);
  EXPECT_EQ(result.stalled, 0);
  const auto& hard = result.byLevel[static_cast<size_t>(SeatLevel::Hard)];
  const auto& normal = result.byLevel[static_cast<size_t>(SeatLevel::Normal)];
  EXPECT_EQ(hard.seats, 12) << "two seats of six rounds";
  EXPECT_EQ(normal.seats, 6);
  EXPECT_EQ(hard.rounds + normal.rounds, 6);
  EXPECT_FALSE(std::filesystem::exists(setup.dataDir) && !std::filesystem::is_empty(setup.dataDir));
}

}  // namespace
