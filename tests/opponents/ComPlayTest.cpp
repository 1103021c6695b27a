// The seat driver on a headless table: laying groups, handing the turn on,
// the remaining-card figure, clearing, and the turns that cannot lay.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "hubs/TransformClear.h"
#include "rules/FollowCards.h"
#include "rules/PlayCards.h"
#include "tests/opponents/SeatFixture.h"

namespace {

using seat_test::Draws;
using seat_test::Holds;
using seat_test::HoldsCount;
using SoundId = SoundManager::SoundId;

// The scene gets a name of its own, so that these tests form one suite and RemainingCards can
// build on it.
struct ComPlayTest : seat_test::SeatScene {};

TEST_F(ComPlayTest, StartRegistersTheSeatsAreasAndBuildsItsModel) {
  Holds(1, "05 15 07");
  // The model is emptied first, so the two entries expected below can only come from Start: rank 5
  // for 05 and 15, rank 7 for 07.
  GVar::ComCardsDic[1].Clear();
  Start();
  EXPECT_EQ(GVar::OutCardsListContentsObj[1], Area(1));
  EXPECT_EQ(GVar::OutCardsListContentsObj[2], Area(2));
  EXPECT_EQ(GVar::CardsMoveTargetAfterCheck[1], Seat(1).cardBackImage);
  EXPECT_EQ(GVar::ComCardsDic[1].Count(), 2u);
  // Each of the two computer seats adds one handler, and raising the action once reaches both.
  EXPECT_EQ(GAction::AClearListContent.Count(), 2u);
  EXPECT_EQ(GAction::AShowCardsCount.Count(), 2u);
}

// No statement stands (-1, 0), so seat 1 leads. Seat 2 is down to one card, which sends the lead
// through the branch for that case, as the log shows: the pair of fives is laid and the single 07
// kept.
TEST_F(ComPlayTest, ALeadLaysOneNamedFaceDownGroupAndHandsTheTurnOn) {
  Holds(1, "05 15 07");
  HoldsCount(0, 5);
  HoldsCount(2, 1);
  seat_test::Statement(-1, 0);
  Start();
  // The position is taken after Start, so lines logged during the set-up are not compared.
  const size_t logFrom = engine::Log::All().size();

  Seat(1).ComRun();

  ASSERT_EQ(Area(1)->ChildCount(), 1);
  engine::Node* group = Area(1)->Child(0);
  EXPECT_EQ(Names(group), (std::vector<std::string>{"05", "15"}));
  for (int i = 0; i < group->ChildCount(); ++i)
    EXPECT_NE(group->Child(i)->Child(0)->GetComponent<engine::RawImage>(), nullptr) << "card " << i << " shows a back";
  EXPECT_EQ(GVar::AllOutCardsList, Cards("05 15"));
  EXPECT_EQ(GVar::PlayersCardsList[1], Cards("07"));
  EXPECT_EQ(GVar::LastOutCards, group);
  // The statement holds the declared rank and the number of cards: rank 5, two cards.
  EXPECT_EQ(GVar::PreviousPlayerStatementCards, (std::array<int, 2>{5, 2}));
  EXPECT_EQ(handedTo, std::vector<int>{2});
  EXPECT_EQ(sounds, std::vector<SoundId>{SoundId::Pa});
  EXPECT_EQ(seat_test::LogSince(logFrom), (std::vector<std::string>{"出牌", "下家只有一张牌的处理=2", "05", "15"}));
  EXPECT_FALSE(Seat(1).TurnRunning());
}

// The names are hexadecimal, so 0B, 1B and 2B all have rank 11, the rank declared. The whole hand
// can be laid truthfully, and the seat does so without a random draw.
TEST_F(ComPlayTest, AForcedFollowWithTheLastThreeCardsEmptiesTheHand) {
  Holds(2, "0B 1B 2B");
  HoldsCount(1, 4);
  HoldsCount(0, 6);
  seat_test::Statement(11, 1);
  Start();
  const size_t logFrom = engine::Log::All().size();
  // No draws are supplied; Made() must stay at 0, which proves that the decision was forced.
  Draws draws({});

  Seat(2).ComRun();

  ASSERT_EQ(Area(2)->ChildCount(), 1);
  EXPECT_EQ(Names(Area(2)->Child(0)), (std::vector<std::string>{"0B", "1B", "2B"}));
  // The rank stays 11, while the count of the earlier play, 1, is replaced by 3.
  EXPECT_EQ(GVar::PreviousPlayerStatementCards, (std::array<int, 2>{11, 3}));
  EXPECT_TRUE(GVar::PlayersCardsList[2].empty());
  EXPECT_TRUE(GVar::ComCardsDic[2].Find(11)->empty()) << "a true follow takes its cards out of the model";
  // After seat 2 the turn goes round to seat 0, the human.
  EXPECT_EQ(handedTo, std::vector<int>{0});
  EXPECT_EQ(sounds, std::vector<SoundId>{SoundId::Pa});
  EXPECT_EQ(draws.Made(), 0u);
  EXPECT_EQ(seat_test::LogSince(logFrom), (std::vector<std::string>{"跟牌", "真=0B", "真=1B", "真=2B"}));
  // The figure is refreshed when this action is raised, so the test raises it before reading the
  // text.
  GAction::AShowCardsCount();
  EXPECT_EQ(counts[2]->text, "0");
}

TEST_F(ComPlayTest, AFalseFollowShortOfSinglesTopsUpSoTheCountMatchesTheGroup) {
  // Rank 3 is declared, so 03 is no use for a lie and 08 is the only single left. A lie of two
  // cards is one short and takes 17 out of the pair 17 27.
  Holds(1, "03 08 17 27");
  HoldsCount(0, 5);
  HoldsCount(2, 5);
  GVar::AllOutCardsList = Cards("13 23");
  seat_test::Statement(3, 2);
  Start();
  const size_t logFrom = engine::Log::All().size();
  // Follow (50 %), false (50 %), two cards (5 %).
  Draws draws({0, 50, 95});

  Seat(1).ComRun();

  ASSERT_EQ(Area(1)->ChildCount(), 1);
  EXPECT_EQ(Names(Area(1)->Child(0)), (std::vector<std::string>{"08", "17"}));
  // The laid cards go behind those already in the pile, in the order in which they were laid.
  EXPECT_EQ(GVar::AllOutCardsList, Cards("13 23 08 17"));
  EXPECT_EQ(GVar::PreviousPlayerStatementCards, (std::array<int, 2>{3, 2}));
  EXPECT_EQ(GVar::PlayersCardsList[1], Cards("03 27"));
  EXPECT_EQ(*GVar::ComCardsDic[1].Find(7), Cards("17 27")) << "a false follow leaves the model alone";
  EXPECT_EQ(draws.Made(), 3u);
  EXPECT_EQ(seat_test::LogSince(logFrom), (std::vector<std::string>{"跟牌", "假=08", "假=17"}));
  EXPECT_EQ(handedTo, std::vector<int>{2});
}

TEST_F(ComPlayTest, AFollowSetsTheCountAndKeepsTheDeclaredRank) {
  Holds(1, "02 05 15 09");
  HoldsCount(0, 5);
  HoldsCount(2, 5);
  seat_test::Statement(5, 3);
  Start();
  // Calling the follow step directly leaves out the decision, so the test sees only what it does
  // to the statement: {5, 3} becomes {5, 1}.
  Seat(1).ComFollowCards(true, 1);
  EXPECT_EQ(GVar::PreviousPlayerStatementCards, (std::array<int, 2>{5, 1}));
  EXPECT_TRUE(statementShown.empty()) << "a follow leaves the declared rank's display alone";
}

// Many seeded hands and statements through the real decision and the real
// laying: what is laid, the pile and the statement's count always agree.
TEST_F(ComPlayTest, EverySeededFollowLaysRealCardsThatTheStatementCounts) {
  Start();
  for (uint64_t seed = 1; seed <= 2000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Seeding anew on each pass makes the dealt hand depend on its seed alone, so the number in
    // the trace is enough to deal it again.
    engine::Random::Seed(seed);
    std::vector<int> hand;
    int perRank[13] = {};
    const int narrow = 2 + engine::Random::Range(6);  // few ranks: groups and shortfalls
    // A rank is dealt at most three times, so the hand may not exceed 3 * narrow cards: with two
    // ranks that is six. A larger size would keep the loop below running forever.
    const int size = 1 + engine::Random::Range(std::min(9, 3 * narrow));
    while (static_cast<int>(hand.size()) < size) {
      // A card is its suit times 16 plus its rank, so card & 0xF gives the rank back: 2 * 16 + 5
      // is 0x25, a five.
      int card = engine::Random::Range(4) * 16 + engine::Random::Range(narrow);
      if (std::find(hand.begin(), hand.end(), card) != hand.end() || perRank[card & 0xF] == 3) continue;
      ++perRank[card & 0xF];
      hand.push_back(card);
    }
    GVar::PlayersCardsList[1] = hand;
    GMethod::GetCardsTypeCount(1);
    const int declared = engine::Random::Range(narrow);
    // The pile starts with one card of rank 12, a rank never dealt here. It cannot be mistaken for
    // a laid card.
    GVar::AllOutCardsList = {0x3C};
    seat_test::Statement(declared, 1 + engine::Random::Range(3));
    const int groupsBefore = Area(1)->ChildCount();

    bool laidTrue = false;
    FollowCards follow(1);
    ASSERT_TRUE(follow.Follow([&](bool tf, int count) {
      // The decision is noted and then carried out by the seat itself, so what was announced can
      // be compared with what was laid.
      laidTrue = tf;
      Seat(1).ComFollowCards(tf, count);
    }));

    ASSERT_EQ(Area(1)->ChildCount(), groupsBefore + 1);
    const std::vector<std::string> names = Names(Area(1)->LastChild());
    // The first card is the one put there above; the rest is this play.
    const std::vector<int> laid(GVar::AllOutCardsList.begin() + 1, GVar::AllOutCardsList.end());
    EXPECT_EQ(GVar::PreviousPlayerStatementCards[0], declared);
    EXPECT_EQ(GVar::PreviousPlayerStatementCards[1], static_cast<int>(laid.size()));
    ASSERT_EQ(names.size(), laid.size());
    EXPECT_GE(laid.size(), 1u);
    EXPECT_LE(laid.size(), 3u);
    for (size_t k = 0; k < laid.size(); ++k) {
      EXPECT_EQ(names[k], CardName(laid[k]));
      EXPECT_NE(std::find(hand.begin(), hand.end(), laid[k]), hand.end()) << CardName(laid[k]) << " was not held";
      // The equality checks both directions: a true follow lays only the declared rank, and a
      // false one lays no card of it.
      EXPECT_EQ(GMethod::Get4Id(laid[k]) == declared, laidTrue) << CardName(laid[k]);
    }
    EXPECT_EQ(GVar::PlayersCardsList[1].size() + laid.size(), hand.size());
    // The group goes away only at the end of a frame, so one frame has to pass; otherwise the
    // groups of all passes would gather on the table.
    GMethod::TransformClear(Area(1));
    table.Frames(1);
  }
}

struct CountCase {
  int cards;
  const char* shown;
};

// Deriving from both classes gives the parameterised cases the same table as the tests above.
class RemainingCards : public ComPlayTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(RemainingCards, ShowTheHandSizeInDecimal) {
  Start();
  HoldsCount(1, GetParam().cards);
  // The seats get different sizes, so a seat that showed the other's figure would fail. With 9
  // cards for seat 1, seat 2 also covers the step to two digits, "10".
  HoldsCount(2, GetParam().cards + 1);
  GAction::AShowCardsCount();
  EXPECT_EQ(counts[1]->text, GetParam().shown);
  EXPECT_EQ(counts[2]->text, std::to_string(GetParam().cards + 1));
}

INSTANTIATE_TEST_SUITE_P(Sizes, RemainingCards,
                         ::testing::Values(CountCase{0, "0"}, CountCase{9, "9"}, CountCase{17, "17"}, CountCase{33, "33"}));

TEST_F(ComPlayTest, ClearingTheTableRemovesBothSeatsGroupsAtTheEndOfTheFrame) {
  Holds(1, "05 15 07 17");
  Holds(2, "02 12 22");
  Start();
  // Two groups for seat 1 and one for seat 2 show that a single call clears more than one group
  // and more than one seat.
  Seat(1).ChuPai(Cards("05"));
  Seat(1).ChuPai(Cards("15 07"));
  Seat(2).ChuPai(Cards("02"));
  GAction::AClearListContent();
  EXPECT_EQ(Area(1)->ChildCount(), 2) << "destruction waits for the end of the frame";
  table.Frames(1);
  EXPECT_EQ(Area(1)->ChildCount(), 0);
  EXPECT_EQ(Area(2)->ChildCount(), 0);
}

// With nothing to lay and no play to doubt, the seat can only pass on: no group, no sound, and the
// turn is over when ComRun returns.
TEST_F(ComPlayTest, ASeatWithNoCardAndNoStatementHandsTheTurnToTheNextSeat) {
  Holds(1, "");
  HoldsCount(2, 5);
  seat_test::Statement(-1, 0);
  Start();
  Seat(1).ComRun();
  EXPECT_EQ(handedTo, std::vector<int>{2});
  EXPECT_EQ(GVar::NextPalyerId, 2);
  EXPECT_EQ(Area(1)->ChildCount(), 0);
  EXPECT_TRUE(sounds.empty());
  EXPECT_FALSE(Seat(1).TurnRunning());
}

// With a statement standing a seat with no card checks: handing on would let
// the next check judge this play against the seat before the next one.
TEST_F(ComPlayTest, ASeatWithNoCardUnderAStatementChecksThePlayBeforeIt) {
  Holds(1, "");
  HoldsCount(2, 5);
  Holds(0, "02 12");
  // The human's play is built by hand with the darkened image that the check brightens.
  // LastOutCards has to point to this group, since it is the play being judged.
  engine::Node* humanGroup = GVar::OutCardsListContentsObj[0]->AddChild("Group");
  humanGroup->AddChild("05")->AddChild("face_black")->AddComponent<engine::RawImage>();
  GVar::LastOutCards = humanGroup;
  GVar::AllOutCardsList = Cards("15 05");
  // The play is one card, 05, declared as rank 5, so it is true. The empty seat loses the check
  // and the human leads next.
  seat_test::Statement(5, 1);
  Start();

  Seat(1).ComRun();
  // The check spans many frames, so ComRun returns with the turn still running and nothing handed
  // on yet.
  EXPECT_TRUE(Seat(1).TurnRunning());
  EXPECT_TRUE(handedTo.empty());
  // Four seconds cover the two seconds of reveal and the flight of the pile.
  table.AdvanceMs(4000);

  EXPECT_EQ(sounds.front(), SoundId::Correct);
  EXPECT_EQ(GVar::PlayersCardsList[1], Cards("15 05")) << "the empty seat takes the pile back";
  EXPECT_EQ(handedTo, std::vector<int>{0});
  EXPECT_FALSE(Seat(1).TurnRunning());
}

TEST_F(ComPlayTest, ATurnStartedWhileTheSeatStillChecksIsRefused) {
  Holds(1, "05 15");
  Holds(2, "02 08");
  HoldsCount(0, 5);
  Start();
  // Seat 1 lays its whole hand, so a check that finds the play true also ends the game with seat 1
  // as winner.
  Seat(1).ChuPai(Cards("05 15"));
  Seat(1).GetLastCards();
  seat_test::Statement(5, 2);
  bool endPanel = false;
  GAction::AShowEndPanel = [&](bool show) { endPanel = show; };

  Seat(2).ComRun();
  // The position is taken between the two calls, so only what the refused one logs is compared.
  const size_t logFrom = engine::Log::All().size();
  Seat(2).ComRun();
  EXPECT_EQ(seat_test::LogSince(logFrom),
            std::vector<std::string>{"ComPlay 2: turn started while its previous turn still runs; ignored"});
  table.AdvanceMs(4000);

  // One entry here and one hand-over below show that the refused call did not start a second
  // check.
  EXPECT_EQ(discards, std::vector<std::vector<int>>{{2}});
  EXPECT_EQ(handedTo, std::vector<int>{1}) << "handed on once, to the truthful seat";
  EXPECT_TRUE(endPanel) << "seat 1 laid its last cards truthfully";
  EXPECT_EQ(GVar::LastWinner, 1);
}

TEST_F(ComPlayTest, AFaultInATurnIsLoggedAndTheTurnStillPassesOn) {
  Holds(1, "03 13 23");
  HoldsCount(2, 5);
  seat_test::Statement(-1, 0);
  Start();
  // The display of the declared rank throws in the middle of the lead. The fault must not leave
  // ComRun, or the game would stop at this seat.
  GAction::AStatementCardUiSet = [](int, bool) { throw std::runtime_error("display gone"); };

  Seat(1).ComRun();

  EXPECT_EQ(engine::Log::All().back(), "ComPlay 1: turn failed: display gone; turn passes to 2");
  EXPECT_EQ(handedTo, std::vector<int>{2});
  EXPECT_FALSE(Seat(1).TurnRunning());
  // The display works again and the statement is cleared, so the second turn is a fresh lead,
  // whatever the failed one left behind.
  GAction::AStatementCardUiSet = [](int, bool) {};
  seat_test::Statement(-1, 0);
  Seat(1).ComRun();
  EXPECT_EQ(handedTo, (std::vector<int>{2, 2})) << "the next turn runs normally";
  // Only the second turn's group lies on the table; the failed turn added none.
  EXPECT_EQ(Area(1)->ChildCount(), 1);
}

// Here the hand-over itself fails. Passing the turn on after the fault would call the same broken
// handler again, so it is called once, and the log line lacks the "turn passes to" part.
TEST_F(ComPlayTest, AFaultInTheHandOverIsLoggedOnceAndNotRepeated) {
  Holds(1, "03 13 23");
  HoldsCount(2, 5);
  seat_test::Statement(-1, 0);
  Start();
  int calls = 0;
  GAction::ANextPlayer = [&](int) {
    ++calls;
    throw std::runtime_error("hand-over broke");
  };
  Seat(1).ComRun();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(engine::Log::All().back(), "ComPlay 1: turn failed: hand-over broke");
  // The seat is free again even after this fault, so a later turn would not be refused as still
  // running.
  EXPECT_FALSE(Seat(1).TurnRunning());
}

}  // namespace
