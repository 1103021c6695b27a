// A computer seat's lead: the cards, the statement, the log and the draws.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>

#include "rules/PlayCards.h"
#include "tests/rules/RulesFixture.h"

namespace {

using seat_test::Draws;
using seat_test::Holds;

// One hand and the lead it must give. `script` holds the random draws in the order the lead takes
// them, `laid` the cards in the order they go down. A card's low hex digit is its rank, so 2A
// declares as 10.
struct LeadCase {
  const char* name;
  const char* hand;
  int nextSeatCards;
  std::vector<int> script;
  const char* laid;
  int declared;
  int count;
  std::vector<std::string> log;
};

std::ostream& operator<<(std::ostream& out, const LeadCase& c) { return out << c.name; }

class Lead : public seat_test::Fixture, public ::testing::WithParamInterface<LeadCase> {};

TEST_P(Lead, LaysTheChosenCardsUnderTheStatementItSets) {
  const LeadCase& c = GetParam();
  Holds(1, c.hand);
  seat_test::HoldsCount(2, c.nextSeatCards);
  std::vector<std::pair<int, bool>> shown;
  GAction::AStatementCardUiSet = [&](int rank, bool show) { shown.emplace_back(rank, show); };
  std::vector<std::vector<int>> calls;
  // A copy of `shown` taken inside the callback: reading `shown` after Play could not tell whether
  // the rank came up before or after the cards.
  std::vector<std::pair<int, bool>> shownAtCall;
  Draws draws(c.script);

  PlayCards lead(1);
  EXPECT_TRUE(lead.Play([&](const std::vector<int>& cards8) {
    calls.push_back(cards8);
    shownAtCall = shown;
  }));

  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], Cards(c.laid));
  EXPECT_EQ(GVar::PreviousPlayerStatementCards, (std::array<int, 2>{c.declared, c.count}));
  EXPECT_EQ(shownAtCall, (std::vector<std::pair<int, bool>>{{c.declared, true}})) << "the rank shows before the cards go down";
  EXPECT_EQ(GVar::NextPalyerId, 2);
  // Together these two hold the lead to its script, with no draw beyond it and none left over, so
  // adding or dropping a random draw in the rules fails here.
  EXPECT_EQ(draws.Made(), c.script.size());
  EXPECT_EQ(engine::Random::ScriptedLeft(), 0u);
  EXPECT_EQ(engine::Log::All(), c.log);
  EXPECT_EQ(GVar::PlayersCardsList[1], Cards(c.hand)) << "the driver, not the lead, takes the cards";
}

// The scripts sit on the edges of the chances. The first draw picks true or false: with only
// singles 19 is true and 20 false, with no single 49 and 50, with both 34 and 35. A count draw of
// 95 lays two cards where 94 lays one, yet the hand 04 2A with 95 lays only 04 and declares the 10
// it keeps. In SinglesTrueDrawsACard the 2 is an index into the hand, giving 1C. A next seat with
// one card costs no draw: the largest group goes down, and of two equal pairs the first.
INSTANTIATE_TEST_SUITE_P(
    Hands, Lead,
    ::testing::Values(
        LeadCase{"OneRankLaysItAll", "03 13 23", 5, {}, "03 13 23", 3, 3, {"只剩一种牌了 必定全出真的=3"}},
        LeadCase{"NextSeatOneCardTieKeepsFirstRank", "05 09 15 19 02", 1, {}, "05 15", 5, 2, {"下家只有一张牌的处理=2"}},
        LeadCase{"NextSeatOneCardLargestGroup", "02 09 19 29 05 15", 1, {}, "09 19 29", 9, 3, {"下家只有一张牌的处理=3"}},
        LeadCase{"SinglesFalseHandOfTwoKeepsACard", "04 2A", 5, {20, 95}, "04", 10, 1, {"只有单牌=1"}},
        LeadCase{"SinglesFalseTwoCards", "04 2A 1C", 5, {20, 95}, "04 2A", 12, 2, {"只有单牌=2"}},
        LeadCase{"SinglesFalseOneCard", "04 2A 1C", 5, {99, 94}, "04", 10, 1, {"只有单牌=1"}},
        LeadCase{"SinglesTrueDrawsACard", "04 2A 1C", 5, {19, 2}, "1C", 12, 1, {"只有单牌=1"}},
        LeadCase{"NoSingleFalse", "05 15 07 17", 5, {50, 0, 3}, "07", 5, 1, {"没有单牌出假牌=1"}},
        LeadCase{"NoSingleFalseTwoDeclaresFirstOtherRank", "05 15 25 07 17", 5, {99, 95, 3}, "07 17", 5, 2,
                 {"没有单牌出假牌=2"}},
        LeadCase{"NoSingleTruePair", "05 15 07 17", 5, {49, 2}, "07", 7, 1, {"没有单牌出真牌=1"}},
        LeadCase{"NoSingleTrueTriple", "05 15 25 07 17", 5, {0, 1, 95}, "05 15", 5, 2, {"没有单牌出真牌=2"}},
        LeadCase{"MixedTruePair", "02 05 15 07", 5, {34}, "05", 5, 1, {"truecard4=5", "rancardcount=2", "单双都有=1"}},
        LeadCase{"MixedTrueTriple", "02 05 15 25", 5, {0, 95}, "05 15", 5, 2,
                 {"truecard4=5", "rancardcount=3", "单双都有=2"}},
        LeadCase{"MixedFalseTwoSingles", "02 07 05 15 25", 5, {35, 95}, "02 07", 5, 2,
                 {"大于一张单牌 有几率出两张", "SetStatementCard=5 count=2", "单双都有=2"}},
        LeadCase{"MixedFalseOneSingleNoCountDraw", "02 05 15", 5, {35}, "02", 5, 1,
                 {"只有一张单牌 那就出一张单牌假牌", "SetStatementCard=5 count=1", "单双都有=1"}}),
    [](const auto& info) { return std::string(info.param.name); });

class LeadTest : public seat_test::Fixture {};

// The turn wraps from seat 2 to seat 0; the cases above only show it passing from 1 to 2.
TEST_F(LeadTest, SeatTwoHandsTheTurnToTheHuman) {
  Holds(2, "03 13 23");
  seat_test::HoldsCount(0, 5);
  PlayCards lead(2);
  EXPECT_TRUE(lead.Play([](const std::vector<int>&) {}));
  EXPECT_EQ(GVar::NextPalyerId, 0);
}

// With an empty hand Play returns false without a draw or a callback, which is how a caller learns
// that nothing was laid.
TEST_F(LeadTest, ASeatWithNoCardLaysNothing) {
  Holds(1, "");
  seat_test::HoldsCount(2, 5);
  int calls = 0;
  Draws draws({});
  PlayCards lead(1);
  EXPECT_FALSE(lead.Play([&](const std::vector<int>&) { ++calls; }));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(draws.Made(), 0u);
}

// Whatever the draws, a lead declares a rank the seat holds, lays 1 to 3 of
// its own cards and counts exactly what it lays.
TEST_F(LeadTest, EverySeededLeadDeclaresAHeldRankAndCountsWhatItLays) {
  for (uint64_t seed = 1; seed <= 3000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine::Random::Seed(seed);
    std::vector<int> deck;
    for (int s = 0; s < 4; ++s)
      for (int r = 0; r < 13; ++r) deck.push_back(s * 16 + r);
    // 1 to 12 cards, well under the 39 that three per rank allow, so the loop below can fill the
    // hand.
    const int size = 1 + engine::Random::Range(12);
    std::vector<int> hand;
    int perRank[13] = {};
    while (static_cast<int>(hand.size()) < size) {
      int card = deck[static_cast<size_t>(engine::Random::Range(static_cast<int>(deck.size())))];
      // Draws again for a card already held or a fourth of its rank, so no hand has a complete set
      // of four.
      if (std::find(hand.begin(), hand.end(), card) != hand.end() || perRank[card & 0xF] == 3) continue;
      ++perRank[card & 0xF];
      hand.push_back(card);
    }
    GVar::PlayersCardsList[1] = hand;
    // The hand was written straight into the hub, so its model must be rebuilt before the lead
    // reads it, as Holds does.
    GMethod::GetCardsTypeCount(1);
    seat_test::HoldsCount(2, 1 + engine::Random::Range(3));
    std::vector<int> laid;
    PlayCards lead(1);
    ASSERT_TRUE(lead.Play([&](const std::vector<int>& cards8) { laid = cards8; }));
    const int declared = GVar::PreviousPlayerStatementCards[0];
    EXPECT_GT(perRank[declared], 0) << "declared rank " << declared;
    EXPECT_GE(laid.size(), 1u);
    EXPECT_LE(laid.size(), 3u);
    EXPECT_EQ(GVar::PreviousPlayerStatementCards[1], static_cast<int>(laid.size()));
    for (int card : laid) EXPECT_NE(std::find(hand.begin(), hand.end(), card), hand.end());
  }
}

}  // namespace
