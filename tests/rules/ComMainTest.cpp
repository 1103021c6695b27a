// A computer seat's choice of lead, follow or check.
#include <gtest/gtest.h>

#include "rules/ComMain.h"
#include "tests/rules/RulesFixture.h"

namespace {

using seat_test::Draws;
using seat_test::Holds;
using seat_test::HoldsCount;

constexpr int kCheck = 0, kFollow = 1, kLead = 2;

// A hand and table state whose action is settled by rule, with no random draw. Cards are two hex
// digits, the second being the rank, so 1B is a card of rank 11. A declared rank of -1 stands for
// no statement.
struct ForcedCase {
  const char* name;
  const char* hand;
  int before;  // cards of the seat before (0)
  int after;   // cards of the seat after (2)
  int declared;
  int count;
  int action;
};

std::ostream& operator<<(std::ostream& out, const ForcedCase& c) { return out << c.name; }

class Forced : public seat_test::Fixture, public ::testing::WithParamInterface<ForcedCase> {};

TEST_P(Forced, TakesTheActionWithoutADraw) {
  const ForcedCase& c = GetParam();
  Holds(1, c.hand);
  HoldsCount(0, c.before);
  HoldsCount(2, c.after);
  seat_test::Statement(c.declared, c.count);
  // The script is empty: a decision that went on to the percentage choice would need a draw, and
  // Made() would show it.
  Draws draws({});
  ComMain decision(1);
  EXPECT_EQ(decision.ComAction(), c.action);
  EXPECT_EQ(draws.Made(), 0u);
}

// Some rows fix which rule wins when two apply. With no statement the seat leads, even with an
// empty seat before it and one card in the seat after. An empty seat before forces a check
// although 05 15 is all of the declared rank, which would otherwise follow.
INSTANTIATE_TEST_SUITE_P(
    Hands, Forced,
    ::testing::Values(
        ForcedCase{"NoStatementLeads", "05 15 25", 0, 1, -1, 0, kLead},
        ForcedCase{"NoStatementLeadsWithAnyHand", "02", 5, 5, -1, 3, kLead},
        ForcedCase{"SeatBeforeEmptiedItsHandChecks", "05 15", 0, 5, 5, 2, kCheck},
        ForcedCase{"OneCardNotOfTheRankChecks", "07", 5, 5, 9, 1, kCheck},
        ForcedCase{"OneCardOfTheRankFollows", "07", 5, 5, 7, 1, kFollow},
        ForcedCase{"SeatAfterHoldsOneAndNoneOfTheRankChecks", "02 08", 5, 1, 5, 1, kCheck},
        ForcedCase{"SeatAfterHoldsOneButTheRankIsHeldFollowsAllOfIt", "05 15", 5, 1, 5, 2, kFollow},
        ForcedCase{"OnlyTheDeclaredRankFollows", "0B 1B 2B", 5, 5, 11, 3, kFollow},
        ForcedCase{"LatestOfOneNoneHeldNoSingleChecks", "02 12 08 18", 5, 5, 5, 1, kCheck},
        ForcedCase{"LatestOfThreePairHeldChecks", "05 15 08", 5, 5, 5, 3, kCheck},
        ForcedCase{"LatestOfThreeTripleHeldChecks", "05 15 25 08", 5, 5, 5, 3, kCheck}),
    [](const auto& info) { return std::string(info.param.name); });

// One cell of the free choice: follow with `percent`, one draw.
struct ChoiceCase {
  int count;
  const char* hand;
  int percent;
};

std::ostream& operator<<(std::ostream& out, const ChoiceCase& c) {
  return out << "count " << c.count << " hand " << c.hand;
}

class FreeChoice : public seat_test::Fixture, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(FreeChoice, FollowsForTheDrawsBelowItsPercentage) {
  const ChoiceCase& c = GetParam();
  // Tries both ends and both sides of the boundary: for 75, draws 0 and 74 follow while 75 and 99
  // check.
  for (int draw : {0, c.percent - 1, c.percent, 99}) {
    if (draw < 0) continue;
    Holds(1, c.hand);
    // Five cards on each side keep the rules for an empty or one-card neighbour out of play.
    HoldsCount(0, 5);
    HoldsCount(2, 5);
    seat_test::Statement(5, c.count);
    Draws draws({draw});
    ComMain decision(1);
    EXPECT_EQ(decision.ComAction(), draw < c.percent ? kFollow : kCheck) << "draw " << draw;
    EXPECT_EQ(draws.Made(), 1u);
  }
}

// Declared rank 5 throughout. n = cards of 5 held; s = single cards.
constexpr const char* kNoneNoSingle = "02 12 08 18";
constexpr const char* kNoneWithSingle = "02 08 18";
constexpr const char* kOne = "05 08 18";
// The 08 matters: 05 15 alone would be all declared rank and follow without a draw.
constexpr const char* kTwo = "05 15 08";
constexpr const char* kThree = "05 15 25 08";

// Count 1 with no 5 and no single, and count 3 with two or three 5s, have no row here because they
// check without a draw, as the Forced cases show.
INSTANTIATE_TEST_SUITE_P(
    Table, FreeChoice,
    ::testing::Values(ChoiceCase{1, kNoneWithSingle, 75}, ChoiceCase{1, kOne, 50}, ChoiceCase{1, kTwo, 85},
                      ChoiceCase{1, kThree, 40}, ChoiceCase{2, kNoneNoSingle, 10}, ChoiceCase{2, kNoneWithSingle, 75},
                      ChoiceCase{2, kOne, 50}, ChoiceCase{2, kTwo, 50}, ChoiceCase{2, kThree, 10},
                      ChoiceCase{3, kNoneNoSingle, 10}, ChoiceCase{3, kNoneWithSingle, 20}, ChoiceCase{3, kOne, 35}));

class ComMainTest : public seat_test::Fixture {};

TEST_F(ComMainTest, CreatingTheDecisionRebuildsTheSeatsModel) {
  // The list is set directly, not through Holds, so the model has to come from the constructor: 05
  // and 15 form one group, 07 the other.
  GVar::PlayersCardsList[2] = Cards("05 15 07");
  ComMain decision(2);
  EXPECT_EQ(decision.comid, 2);
  EXPECT_EQ(GVar::ComCardsDic[2].Count(), 2u);
}

TEST_F(ComMainTest, SeatTwoLooksAtTheSeatBeforeItNotTheHuman) {
  Holds(2, "05 15");
  HoldsCount(1, 0);
  HoldsCount(0, 5);
  seat_test::Statement(5, 2);
  // Seat 1 comes before seat 2 and is empty, so the seat checks even with a hand of nothing but
  // 5s.
  EXPECT_EQ(ComMain(2).ComAction(), kCheck);
  HoldsCount(1, 5);
  HoldsCount(0, 0);
  EXPECT_EQ(ComMain(2).ComAction(), kFollow) << "seat 2 holds only the declared rank";
}

}  // namespace
