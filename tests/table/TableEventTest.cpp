// The table's event stream and the game speed: one seeded game is told as
// plays, checks, discards and one end, and tells the same story at every
// speed.
#include <gtest/gtest.h>

#include <sstream>

#include "hubs/Cards.h"
#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "platform/engine/Time.h"
#include "tests/table/GameHarness.h"

namespace {

// The whole table as a line: hands, pile and statement.
std::string TableState(const TableEvent& e) {
  std::ostringstream out;
  out << static_cast<int>(e.kind) << " seat " << e.seat << " rank " << e.rank << " count " << e.count << " |";
  for (const auto& hand : GVar::PlayersCardsList) {
    for (int c : hand) out << ' ' << CardName(c);
    out << " |";
  }
  for (int c : GVar::AllOutCardsList) out << ' ' << CardName(c);
  out << " | " << GVar::PreviousPlayerStatementCards[0] << ' ' << GVar::PreviousPlayerStatementCards[1];
  return out.str();
}

struct Recording {
  std::vector<TableEvent> events;
  std::vector<std::string> states;
  int64_t gameMs = 0;
  std::string failure;
};

Recording PlayOneGame(uint64_t seed, float timeScale) {
  Recording r;
  GameHarness game(seed);
  game.Engine().SetTimeScale(timeScale);
  auto token = GAction::ATableEvent.Add([&r](const TableEvent& e) {
    r.events.push_back(e);
    r.states.push_back(TableState(e));
  });
  game.Start();
  r.failure = game.RunGame(60 * 60 * 30);
  r.gameMs = game.game->Session().GameTimeMs();
  GAction::ATableEvent.Remove(token);
  return r;
}

TEST(TableEvents, AWholeGameIsToldAsPlaysChecksDiscardsAndOneEnd) {
  for (uint64_t seed : {3u, 11u, 42u}) {
    Recording r = PlayOneGame(seed, 1);
    ASSERT_EQ(r.failure, "") << "seed " << seed;
    ASSERT_FALSE(r.events.empty());
    EXPECT_EQ(r.events.front().kind, TableEvent::Kind::Deal) << "seed " << seed;
    int ends = 0;
    for (const TableEvent& e : r.events) {
      switch (e.kind) {
        case TableEvent::Kind::Play:
          EXPECT_GE(e.count, 1);
          EXPECT_LE(e.count, 3);
          EXPECT_EQ(e.cards.size(), static_cast<size_t>(e.count));
          EXPECT_GE(e.rank, 0);
          break;
        case TableEvent::Kind::Check: {
          EXPECT_EQ(e.otherSeat, GMethod::GetPlayerId(e.seat, -1));
          EXPECT_EQ(e.taker, e.playTrue ? e.seat : e.otherSeat);
          bool allDeclared = true;
          for (int c : e.cards) allDeclared = allDeclared && (c & 0xF) == e.rank;
          EXPECT_EQ(allDeclared, e.playTrue);
          EXPECT_GE(e.count, static_cast<int>(e.cards.size()));
          break;
        }
        case TableEvent::Kind::Discard:
          EXPECT_EQ(e.cards.size(), static_cast<size_t>(e.count));
          break;
        case TableEvent::Kind::GameEnd:
          ++ends;
          EXPECT_TRUE(GVar::PlayersCardsList[static_cast<size_t>(e.seat)].empty() || ends == 1);
          break;
        default:
          break;
      }
    }
    EXPECT_EQ(ends, 1) << "seed " << seed;
  }
}

TEST(GameSpeed, TheSameSeededGameTellsTheSameStoryAtEverySpeed) {
  for (uint64_t seed : {5u, 19u}) {
    Recording normal = PlayOneGame(seed, 1);
    ASSERT_EQ(normal.failure, "");
    for (float scale : {2.0f, 4.0f}) {
      Recording fast = PlayOneGame(seed, scale);
      ASSERT_EQ(fast.failure, "") << "seed " << seed << " x" << scale;
      EXPECT_EQ(fast.states, normal.states) << "seed " << seed << " x" << scale;
      // Game time runs faster, not differently: the same waits pass.
      EXPECT_NEAR(static_cast<double>(fast.gameMs), static_cast<double>(normal.gameMs),
                  0.05 * static_cast<double>(normal.gameMs));
    }
  }
}

}  // namespace
