// The Hard seat: what it can know from the open table, and how it uses it.
#include <gtest/gtest.h>

#include "hubs/Cards.h"
#include "rules/HardMind.h"
#include "rules/TableKnowledge.h"
#include "tests/rules/RulesFixture.h"

namespace {

constexpr int kSeat0 = TableKnowledge::SeatBit(0), kSeat1 = TableKnowledge::SeatBit(1),
              kSeat2 = TableKnowledge::SeatBit(2);

TEST(TableKnowledge, FollowsTheCardsThatWereShownAndLosesTheOnesLaidFaceDown) {
  TableKnowledge known(1);
  known.Deal(Cards("07 17 27 03"));
  EXPECT_EQ(known.Places(0x07), kSeat1);
  EXPECT_EQ(known.Places(0x37), kSeat0 | kSeat2) << "an unseen card may be with either other seat";
  EXPECT_EQ(known.MayHold(0, 7), 1);

  // Seat 2 lays two cards face down, seat 0 checks, they turn over (a 5 and
  // an 8) and seat 2 takes the pile back.
  known.Laid(2, 2);
  EXPECT_EQ(known.Places(0x37), kSeat0 | kSeat2 | TableKnowledge::kPile);
  known.Revealed(Cards("05 08"));
  known.PileTakenBy(2);
  EXPECT_EQ(known.Places(0x05), kSeat2);
  EXPECT_EQ(known.SurelyHolds(2, 5), 1);
  EXPECT_EQ(known.Places(0x37), kSeat0 | kSeat2) << "a card seat 0 may hold never went near the pile";

  // This seat lays its 03; seat 0 takes the pile without a word: the 03 is with seat 0.
  known.Laid(1, 1, Cards("03"));
  known.PileTakenBy(0);
  EXPECT_EQ(known.Places(0x03), kSeat0);

  known.FourThrown(7);
  EXPECT_TRUE(known.IsThrown(7));
  EXPECT_EQ(known.MayHold(0, 7), 0);
}

TEST(TableKnowledge, ALaidGroupCanOnlyHoldWhatItsSeatMightHaveHeld) {
  TableKnowledge known(1);
  known.Deal(Cards("07 17 27 03"));
  known.Laid(0, 2);
  EXPECT_EQ(known.LatestCouldHold(7), 1) << "three sevens are in this seat's hand";
  EXPECT_EQ(known.LatestCouldHold(5), 4);
  EXPECT_DOUBLE_EQ(known.LatestExpected(5), 2.0) << "each five is with seat 0 or seat 2";
  EXPECT_EQ(known.Claimed(), 2);
  known.PileTakenBy(0);
  EXPECT_EQ(known.Claimed(), 0);
}

TEST(TableKnowledge, TheGuessAboutALaidGroupIsAsTheTableStoodWhenItWasLaid) {
  TableKnowledge askedAtOnce(1), askedLater(1);
  for (TableKnowledge* known : {&askedAtOnce, &askedLater}) {
    known->Deal(Cards("07 17 27 03"));
    known->Laid(0, 2);
  }
  const int could = askedAtOnce.LatestCouldHold(5);
  const double expected = askedAtOnce.LatestExpected(5);
  // What the table shows after the lay does not change the guess about it.
  askedLater.Revealed(Cards("05 15"));
  askedLater.PileTakenBy(2);
  askedLater.FourThrown(5);
  EXPECT_EQ(askedLater.LatestCouldHold(5), could);
  EXPECT_DOUBLE_EQ(askedLater.LatestExpected(5), expected);

  // A restored memory stands as saved, whatever was laid before the restore.
  TableKnowledge restored(1);
  restored.Deal(Cards("05 15 25 35"));
  restored.Laid(2, 1);
  restored.Restore(askedAtOnce.Save());
  EXPECT_EQ(restored.LatestCouldHold(5), could);
  EXPECT_DOUBLE_EQ(restored.LatestExpected(5), expected);
}

struct View {
  const char* hand;
  std::array<int, 3> sizes;
  int declared;
  int count;
  int pile;
};

HardView Make(const View& v) {
  HardView view;
  view.self = 1;
  view.hand = Cards(v.hand);
  view.handSizes = v.sizes;
  view.handSizes[1] = static_cast<int>(view.hand.size());
  view.declared = v.declared;
  view.count = v.count;
  view.pileSize = v.pile;
  return view;
}

class HardDecisions : public seat_test::Fixture {
 protected:
  TableKnowledge known{1};
};

TEST_F(HardDecisions, ChecksAClaimItsOwnCardsMakeImpossible) {
  known.Deal(Cards("07 17 27 03 05"));
  known.Laid(0, 2);
  seat_test::Draws draws({});
  HardChoice choice = HardDecide(known, Make({"07 17 27 03 05", {10, 0, 10}, 7, 2, 2}));
  EXPECT_EQ(choice.action, HardChoice::Check);
  EXPECT_EQ(draws.Made(), 0u);
}

TEST_F(HardDecisions, FollowsTrulyWithEveryCardOfTheRankWhenThatIsAllItHolds) {
  known.Deal(Cards("09 19"));
  known.Laid(0, 1);
  HardChoice choice = HardDecide(known, Make({"09 19", {10, 0, 10}, 9, 1, 1}));
  EXPECT_EQ(choice.action, HardChoice::Follow);
  EXPECT_TRUE(choice.truthful);
  EXPECT_EQ(choice.cards, Cards("09 19"));
}

TEST_F(HardDecisions, KeepsTheTableRuleThatASeatOutOfCardsIsChecked) {
  known.Deal(Cards("09 19 02"));
  known.Laid(0, 1);
  EXPECT_EQ(HardDecide(known, Make({"09 19 02", {0, 0, 10}, 9, 1, 1})).action, HardChoice::Check);
}

TEST_F(HardDecisions, NeverLeadsABluffTheNextSeatCanSeeThrough) {
  // Seat 2 took back three fives in a check: declaring fives would be seen
  // through by it, so the bluff names another rank or the lead is true.
  known.Deal(Cards("05 02 04 06 09 19"));
  known.Laid(2, 3);
  known.Revealed(Cards("15 25 35"));
  known.PileTakenBy(2);
  for (int draw = 0; draw < 100; ++draw) {
    seat_test::Draws draws({draw});
    HardChoice choice = HardDecide(known, Make({"05 02 04 06 09 19", {10, 0, 10}, -1, 0, 0}));
    ASSERT_EQ(choice.action, HardChoice::Lead);
    if (!choice.truthful) {
      EXPECT_NE(choice.declared, 5) << "draw " << draw;
    } else {
      for (int card : choice.cards) EXPECT_EQ(card & 0xF, choice.declared);
    }
  }
}

TEST_F(HardDecisions, LeadsTheGroupTheNextSeatCannotFollowWhenItHoldsOneCard) {
  // Seat 0 took back the other two nines in a check: seat 2, down to one
  // card, cannot follow nines, though it may hold the last five.
  known.Deal(Cards("05 15 25 09 19 02"));
  known.Laid(0, 2);
  known.Revealed(Cards("29 39"));
  known.PileTakenBy(0);
  seat_test::Draws draws({});
  HardChoice choice = HardDecide(known, Make({"05 15 25 09 19 02", {10, 0, 1}, -1, 0, 0}));
  EXPECT_EQ(choice.action, HardChoice::Lead);
  EXPECT_TRUE(choice.truthful);
  EXPECT_EQ(choice.declared, 9);
  EXPECT_EQ(choice.cards, Cards("09 19"));
  EXPECT_EQ(draws.Made(), 0u);
}

}  // namespace
