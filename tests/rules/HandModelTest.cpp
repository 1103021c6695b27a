// The hand model and the three random helpers.
#include <gtest/gtest.h>

#include "rules/HandModel.h"
#include "tests/rules/RulesFixture.h"

namespace {

using seat_test::Holds;

class HandModelTest : public seat_test::Fixture {};

// A hand with the groups it should fall into, and as singles the cards whose rank is held once.
struct ModelCase {
  const char* hand;
  std::vector<std::pair<int, const char*>> groups;  // in enumeration order
  const char* singles;
};

class Rebuild : public seat_test::Fixture, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(Rebuild, GroupsByRankInFirstOccurrenceOrderAndListsTheSingleCards) {
  const ModelCase& c = GetParam();
  Holds(1, c.hand);
  const HandModel& model = GVar::ComCardsDic[1];
  std::vector<std::pair<int, std::vector<int>>> expected;
  for (auto& [rank, cards] : c.groups) expected.emplace_back(rank, Cards(cards));
  // Copying the model into a vector makes the comparison cover the order of the groups as well as
  // their cards.
  std::vector<std::pair<int, std::vector<int>>> actual(model.begin(), model.end());
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(GMethod::GetSingleCard8Count(1), Cards(c.singles));
  // The group sizes must add up to the hand, which catches a card that is lost or put in two
  // groups.
  size_t total = 0;
  for (auto& [rank, group] : model) total += group.size();
  EXPECT_EQ(total, GVar::PlayersCardsList[1].size());
}

// In 27 05 17 the 27 opens the group of 7 and 05 that of 5; 17 then joins the first, so 7 stays
// ahead of 5 and 05 is the one single. The low hex digit is the rank, so 1A counts as 10.
INSTANTIATE_TEST_SUITE_P(
    Hands, Rebuild,
    ::testing::Values(ModelCase{"", {}, ""},
                      ModelCase{"27 05 17", {{7, "27 17"}, {5, "05"}}, "05"},
                      ModelCase{"05 27 15 17", {{5, "05 15"}, {7, "27 17"}}, ""},
                      ModelCase{"0C 01 2C 11 3C 09", {{12, "0C 2C 3C"}, {1, "01 11"}, {9, "09"}}, "09"},
                      ModelCase{"08 03 1A", {{8, "08"}, {3, "03"}, {10, "1A"}}, "08 03 1A"}));

TEST_F(HandModelTest, RebuildReplacesTheOldModelAndLeavesOtherSeatsAlone) {
  Holds(2, "05 15");
  Holds(1, "05 15 25");
  // Written past Holds, so the model still has the three 5s until GetCardsTypeCount rebuilds it.
  GVar::PlayersCardsList[1] = Cards("09");
  GMethod::GetCardsTypeCount(1);
  EXPECT_EQ(GVar::ComCardsDic[1].Count(), 1u);
  EXPECT_EQ(*GVar::ComCardsDic[1].Find(9), Cards("09"));
  EXPECT_EQ(*GVar::ComCardsDic[2].Find(5), Cards("05 15"));
}

TEST_F(HandModelTest, SingleCardsAreACopyThatALaterChangeLeavesAlone) {
  Holds(1, "02 05 15");
  std::vector<int> singles = GMethod::GetSingleCard8Count(1);
  Holds(1, "07");
  EXPECT_EQ(singles, Cards("02"));
}

TEST_F(HandModelTest, Get8IdFromDicReadsAPositionOfARankGroup) {
  Holds(1, "05 27 15 17 25");
  EXPECT_EQ(GMethod::Get8IdFromDic(5, 0, 1), 0x05);
  // The arguments are rank, position from 0 within that rank's group, and seat. The 5s stand as 05
  // 15 25, so position 2 is 25, though it is the fifth card of the hand.
  EXPECT_EQ(GMethod::Get8IdFromDic(5, 2, 1), 0x25);
  EXPECT_EQ(GMethod::Get8IdFromDic(7, 1, 1), 0x17);
}

struct DrawCase {
  int percent;
  int draw;
  bool expected;
};

class PercentTest : public seat_test::Fixture, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(PercentTest, IsTrueForTheDrawsBelowThePercentage) {
  const DrawCase& c = GetParam();
  seat_test::Draws draws({c.draw});
  EXPECT_EQ(GMethod::Possibility(c.percent), c.expected);
  EXPECT_EQ(draws.Made(), 1u);
}

// The draw must be below the percentage: 34 passes for 35, and 35 does not. At 0 even the lowest
// draw fails, and at 100 the highest, 99, passes.
INSTANTIATE_TEST_SUITE_P(Boundaries, PercentTest,
                         ::testing::Values(DrawCase{50, 0, true}, DrawCase{50, 49, true}, DrawCase{50, 50, false},
                                           DrawCase{50, 99, false}, DrawCase{85, 84, true}, DrawCase{85, 85, false},
                                           DrawCase{35, 34, true}, DrawCase{35, 35, false}, DrawCase{0, 0, false},
                                           DrawCase{100, 99, true}, DrawCase{95, 94, true}, DrawCase{95, 95, false}));

TEST_F(HandModelTest, Count955IsTwoForTheTopFiveDrawsOnly) {
  for (int draw = 0; draw < 100; ++draw) {
    // A new script each round lets Made() count the draws of one call.
    seat_test::Draws draws({draw});
    EXPECT_EQ(GMethod::Count955(), draw >= 95 ? 2 : 1) << "draw " << draw;
    EXPECT_EQ(draws.Made(), 1u);
  }
}

TEST_F(HandModelTest, GetRanDrawsOnceOverTheWholeRange) {
  // The results fit the remainder by 7: 6 stays 6, 7 becomes 0 and 13 becomes 6.
  seat_test::Draws draws({0, 6, 7, 13});
  EXPECT_EQ(GMethod::GetRan(7), 0);
  EXPECT_EQ(GMethod::GetRan(7), 6);
  EXPECT_EQ(GMethod::GetRan(7), 0);
  EXPECT_EQ(GMethod::GetRan(7), 6);
  EXPECT_EQ(draws.Made(), 4u);
}

}  // namespace
