// The table's controls and badges as the human's hand changes.
#include <gtest/gtest.h>

#include <string>

#include "hubs/GVar.h"
#include "tests/support/TestGame.h"

TEST(HandBadge, ShowsHowManyCardsTheHumanHolds) {
  TestGame game;
  for (size_t cards : {17u, 0u, 9u, 10u, 52u, 104u}) {
    GVar::PlayersCardsList[0].assign(cards, 0x01);
    game.Frames(1);
    EXPECT_EQ(game.Scene().table.humanCount->text, std::to_string(cards));
  }
}
