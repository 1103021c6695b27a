// The table's event stream, the game speed and reduced motion: one seeded
// game is told as plays, checks, discards and one end, and tells the same
// story at every speed and with reduced motion, at the same moments.
#include <gtest/gtest.h>

#include <sstream>

#include "hubs/Cards.h"
#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "platform/engine/Time.h"
#include "shell/PlaySettings.h"
#include "tests/table/GameHarness.h"

namespace {

// The whole table as a line: hands, pile and statement.
std::string TableState(const TableEvent& e) {
  // The event comes first, then each hand closed by its own bar, so an empty hand still holds its
  // place and a card that changes seats changes the line.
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

// The three vectors run side by side: the listener adds to all of them for each event, so index i
// means the same event in each.
struct Recording {
  std::vector<TableEvent> events;
  std::vector<std::string> states;
  std::vector<int64_t> eventMicros;
  int64_t gameMs = 0;
  uint64_t frames = 0;
  std::string failure;
};

Recording PlayOneGame(uint64_t seed, int speed = 0, bool reduceMotion = false) {
  Recording r;
  GameHarness game(seed);
  PlaySettings::SetGameSpeed(speed);
  PlaySettings::SetReduceMotion(reduceMotion);
  // The listener writes into the local r by reference, so it is removed before r is returned; a
  // later event would otherwise write through a dangling reference.
  auto token = GAction::ATableEvent.Add([&r](const TableEvent& e) {
    r.events.push_back(e);
    r.states.push_back(TableState(e));
    r.eventMicros.push_back(engine::Time::NowMicros());
  });
  // Taken before Start, so the difference below counts the frames of the deal too, whatever the
  // counter stood at.
  const uint64_t firstFrame = engine::Time::FrameCount();
  game.Start();
  r.failure = game.RunGame(60 * 60 * 30);
  r.gameMs = game.game->Session().GameTimeMs();
  r.frames = engine::Time::FrameCount() - firstFrame;
  GAction::ATableEvent.Remove(token);
  return r;
}

TEST(TableEvents, AWholeGameIsToldAsPlaysChecksDiscardsAndOneEnd) {
  for (uint64_t seed : {3u, 11u, 42u}) {
    Recording r = PlayOneGame(seed);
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
        // The event's seat is the checker and otherSeat the seat before it. When seat 0 checks
        // seat 2, a true play makes 0 the taker and a false one makes 2 the taker.
        case TableEvent::Kind::Check: {
          EXPECT_EQ(e.otherSeat, GMethod::GetPlayerId(e.seat, -1));
          EXPECT_EQ(e.taker, e.playTrue ? e.seat : e.otherSeat);
          bool allDeclared = true;
          // The low four bits of a card are its rank: 0x28 & 0xF is 8. One card off the declared
          // rank makes the whole play false.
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
    Recording normal = PlayOneGame(seed);
    ASSERT_EQ(normal.failure, "");
    for (int speed : {1, 2}) {
      const float scale = PlaySettings::SpeedScales[static_cast<size_t>(speed)];
      Recording fast = PlayOneGame(seed, speed);
      ASSERT_EQ(fast.failure, "") << "seed " << seed << " x" << scale;
      EXPECT_EQ(fast.states, normal.states) << "seed " << seed << " x" << scale;
      // Game time runs faster, not differently: the same waits pass in
      // fewer frames.
      EXPECT_NEAR(static_cast<double>(fast.gameMs), static_cast<double>(normal.gameMs),
                  0.05 * static_cast<double>(normal.gameMs));
      // Frames are scaled back before comparing: at a scale of 2, a game of 6000 normal frames
      // should take about 3000, and may miss by 150 either way.
      EXPECT_NEAR(static_cast<double>(fast.frames) * scale, static_cast<double>(normal.frames),
                  0.05 * static_cast<double>(normal.frames));
    }
  }
}

// Unlike the speed test, this one allows no tolerance: each event must fall on the same
// microsecond of the engine's clock, so an animation that is left out must still take its time.
TEST(ReduceMotion, TurnsHappenAtTheSameMomentsWithReducedMotion) {
  for (uint64_t seed : {5u, 23u}) {
    Recording moving = PlayOneGame(seed);
    Recording still = PlayOneGame(seed, 0, true);
    ASSERT_EQ(still.failure, "") << "seed " << seed;
    EXPECT_EQ(still.states, moving.states) << "seed " << seed;
    EXPECT_EQ(still.eventMicros, moving.eventMicros) << "seed " << seed;
  }
}

}  // namespace
