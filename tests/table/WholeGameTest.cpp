#include <gtest/gtest.h>

#include "table/GVar.h"
#include "table/Main.h"
#include "tests/table/GameHarness.h"

TEST(WholeGame, SeededGamesEndWithCardsConservedAtEveryFrame) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    GameHarness game(seed);
    game.Start();
    EXPECT_EQ(game.RunGame(60 * 60 * 30), "") << "seed " << seed;
    EXPECT_TRUE(GVar::IsEnd) << "seed " << seed;
  }
}
