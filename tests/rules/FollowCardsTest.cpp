// A computer seat's follow: true or false, how many, and which cards.
#include <gtest/gtest.h>

#include "rules/FollowCards.h"
#include "tests/rules/RulesFixture.h"

namespace {

using seat_test::Draws;
using seat_test::Holds;

// The script holds the draws in the order they are used: first the one for true or false, then the
// one for how many cards. Either is left out where the hand already settles it.
struct FollowCase {
  const char* name;
  const char* hand;
  int declared;
  std::vector<int> script;
  bool followTf;
  int followCount;
  const char* laid;
};

std::ostream& operator<<(std::ostream& out, const FollowCase& c) { return out << c.name; }

class Follow : public seat_test::Fixture, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(Follow, ChoosesTrueOrFalseAndACountTheHandCanMeet) {
  const FollowCase& c = GetParam();
  Holds(1, c.hand);
  seat_test::Statement(c.declared, 2);
  Draws draws(c.script);
  std::vector<std::pair<bool, int>> calls;
  int nextAtCall = -1;
  // -1 is no seat, so the callback can tell whether the turn had already passed when it ran.
  GVar::NextPalyerId = -1;

  FollowCards follow(1);
  EXPECT_TRUE(follow.Follow([&](bool tf, int count) {
    calls.emplace_back(tf, count);
    nextAtCall = GVar::NextPalyerId;
  }));

  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], std::make_pair(c.followTf, c.followCount));
  // The scripted draws must be used up and no more asked for, so a change that adds or drops a
  // draw fails even when the same cards come out.
  EXPECT_EQ(draws.Made(), c.script.size());
  EXPECT_EQ(engine::Random::ScriptedLeft(), 0u);
  EXPECT_EQ(nextAtCall, -1) << "the next seat is set after the cards are laid";
  EXPECT_EQ(GVar::NextPalyerId, 2);
  // The callback above lays nothing, so the hand is still whole when PickCards turns the answer
  // and count into cards.
  EXPECT_EQ(FollowCards::PickCards(1, c.declared, c.followTf, c.followCount), Cards(c.laid));
}

// In PairWithSinglesFalse the draw 85 is not below 85 percent, so the follow is false, and the
// draw 0 gives one card, 02. HeldOnceFalseTwoTopsUpFromAPair passes over 03, which is of the
// declared rank, takes the single 08 and fills up with 17 from a pair. In
// OnlyOtherCardIsOneTwoWanted the draw 95 asks for two, but 08 is the one card not of rank 3, so
// the count drops to 1.
INSTANTIATE_TEST_SUITE_P(
    Hands, Follow,
    ::testing::Values(
        FollowCase{"OnlyTheDeclaredPair", "0B 1B", 11, {}, true, 2, "0B 1B"},
        FollowCase{"OnlyTheDeclaredTriple", "0B 1B 2B", 11, {}, true, 3, "0B 1B 2B"},
        FollowCase{"HeldOnceAsTheOnlySingle", "03 17 27", 3, {}, true, 1, "03"},
        FollowCase{"HeldOnceTrueByHalfChance", "03 08 17 27", 3, {49}, true, 1, "03"},
        FollowCase{"HeldOnceFalseSkipsTheDeclaredSingle", "03 08 17 27", 3, {50, 94}, false, 1, "08"},
        FollowCase{"HeldOnceFalseTwoTopsUpFromAPair", "03 08 17 27", 3, {50, 95}, false, 2, "08 17"},
        FollowCase{"PairNoSingleTrueOne", "05 15 07 17", 5, {0}, true, 1, "05"},
        FollowCase{"PairNoSingleTrueTwo", "05 15 07 17", 5, {95}, true, 2, "05 15"},
        FollowCase{"PairWithSinglesTrue", "02 05 15 09", 5, {84, 95}, true, 2, "05 15"},
        FollowCase{"PairWithSinglesFalse", "02 05 15 09", 5, {85, 0}, false, 1, "02"},
        FollowCase{"PairWithSinglesFalseTwo", "02 05 15 09", 5, {85, 95}, false, 2, "02 09"},
        FollowCase{"TripleAlwaysTrue", "05 15 25 08", 5, {95}, true, 2, "05 15"},
        FollowCase{"NoneHeldOneSingleNoDraw", "06 16 09", 12, {}, false, 1, "09"},
        FollowCase{"NoneHeldSeveralSingles", "02 08 09 17 27", 5, {95}, false, 2, "02 08"},
        FollowCase{"NoneHeldNoSingleTopsUpOne", "05 15 07 17", 9, {0}, false, 1, "05"},
        FollowCase{"NoneHeldNoSingleTopsUpTwo", "05 15 07 17", 9, {95}, false, 2, "05 15"},
        FollowCase{"OnlyOtherCardIsOneTwoWanted", "03 08", 3, {50, 95}, false, 1, "08"}),
    [](const auto& info) { return std::string(info.param.name); });

class FollowTest : public seat_test::Fixture {};

TEST_F(FollowTest, SeatTwoHandsTheTurnToTheHuman) {
  Holds(2, "0B 1B");
  seat_test::Statement(11, 1);
  FollowCards follow(2);
  EXPECT_TRUE(follow.Follow([](bool, int) {}));
  // The turn wraps from seat 2 to seat 0.
  EXPECT_EQ(GVar::NextPalyerId, 0);
}

TEST_F(FollowTest, Follow1Or2DrawsOnlyWhenTheSeatHasOtherThanOneSingle) {
  FollowCards follow(1);
  {
    Draws draws({});
    EXPECT_EQ(follow.Follow1Or2(1), 1);
    EXPECT_EQ(draws.Made(), 0u);
  }
  // Zero singles draws too, since the cards can still come from pairs. 94 is the last draw that
  // gives one card and 95 the first that gives two.
  for (int singles : {0, 2, 5}) {
    Draws draws({94, 95});
    EXPECT_EQ(follow.Follow1Or2(singles), 1);
    EXPECT_EQ(follow.Follow1Or2(singles), 2);
    EXPECT_EQ(draws.Made(), 2u);
  }
}

TEST_F(FollowTest, ASeatWithNoCardLaysNothing) {
  Holds(1, "");
  seat_test::Statement(5, 2);
  int calls = 0;
  FollowCards follow(1);
  // The false result tells the caller that the callback did not run.
  EXPECT_FALSE(follow.Follow([&](bool, int) { ++calls; }));
  EXPECT_EQ(calls, 0);
}

TEST_F(FollowTest, ATrueFollowTakesTheFirstCardsOfTheDeclaredRankInHandOrder) {
  Holds(1, "02 15 07 05 25");
  // The hand is not sorted: 15 stands before 05, so a count of 2 takes those and leaves 25.
  EXPECT_EQ(FollowCards::PickCards(1, 5, true, 2), Cards("15 05"));
  EXPECT_EQ(FollowCards::PickCards(1, 5, true, 3), Cards("15 05 25"));
}

}  // namespace
