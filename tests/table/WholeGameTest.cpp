/*
 * Plays five seeded games to the end and, when one reports a failure, prints the last log lines to
 * stderr.
 */
#include <gtest/gtest.h>

#include "hubs/GVar.h"
#include "platform/engine/Log.h"
#include "table/Main.h"
#include "tests/table/GameHarness.h"

TEST(WholeGame, SeededGamesEndWithCardsConservedAtEveryFrame) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    GameHarness game(seed);
    game.Start();
    std::string failure = game.RunGame(60 * 60 * 30);
    if (!failure.empty()) {
      const auto& log = engine::Log::All();
      // A log of 25 lines or fewer starts at 0, as the unsigned subtraction would wrap.
      for (size_t i = log.size() > 25 ? log.size() - 25 : 0; i < log.size(); ++i) std::cerr << log[i] << "\n";
    }
    EXPECT_EQ(failure, "") << "seed " << seed;
    EXPECT_TRUE(GVar::IsEnd) << "seed " << seed;
  }
}
