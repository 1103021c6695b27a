// A computer seat's check on a headless table: who takes the pile, who leads
// next, the end of a game, and the order of reveal, wait and flight.
#include <gtest/gtest.h>

#include "opponents/CheckCards.h"
#include "tests/opponents/SeatFixture.h"

namespace {

using seat_test::Holds;
using seat_test::HoldsCount;
using SoundId = SoundManager::SoundId;

// The fixture counts the display callbacks of a check, so a test can tell which of them ran and
// how often.
struct CheckTest : seat_test::SeatScene {
  int facesShown = 0;
  int handRedraws = 0;
  bool endPanel = false;

  CheckTest() {
    GAction::AShowOutCardsAfterCheck = [this] { ++facesShown; };
    GAction::ARefreshCard = [this](bool) { ++handRedraws; };
    GAction::AShowEndPanel = [this](bool show) { endPanel = show; };
  }

  // `seat` holds `hand` and lays `laid` from it as the latest play.
  void SeatLays(int seat, const char* hand, const char* laid, int declared) {
    // The hand must be set first, because ChuPai takes the laid cards out of it: holding "05 17
    // 09" and laying "05 17" leaves "09".
    Holds(seat, hand);
    Seat(seat).ChuPai(Cards(laid));
    Seat(seat).GetLastCards();
    seat_test::Statement(declared, static_cast<int>(Cards(laid).size()));
  }

  // The human's latest play: face up, darkened.
  engine::RawImage* HumanLays(const char* laid, int declared) {
    // The group is built by hand and the human's hand is not touched, so a test gives the human
    // only the cards left after the play. The image returned is that of the last card.
    engine::Node* group = GVar::OutCardsListContentsObj[0]->AddChild("PlayerCards");
    engine::RawImage* face = nullptr;
    for (int id8 : Cards(laid)) {
      face = group->AddChild(CardName(id8))->AddChild("face_black")->AddComponent<engine::RawImage>();
      face->color = {0.5f, 0.5f, 0.5f, 1};
      GVar::AllOutCardsList.push_back(id8);
    }
    GVar::LastOutCards = group;
    seat_test::Statement(declared, static_cast<int>(Cards(laid).size()));
    return face;
  }

  // Runs the check of `checker` to its end.
  void RunCheck(int checker) {
    CheckCards check(checker);
    auto task = check.Check();
    // The limit of 600 frames, about ten seconds at the table's sixty frames a second, turns a
    // check that never finishes into a failure instead of a hang.
    for (int frame = 0; frame < 600 && !task.Done(); ++frame) table.Frames(1);
    ASSERT_TRUE(task.Done()) << "the check never ended";
  }
};

TEST_F(CheckTest, AFalsePlayGoesBackToTheSeatThatMadeItAndTheCheckerLeads) {
  HoldsCount(0, 5);
  Holds(2, "02 12");
  Start();
  // The second digit of a card name is its rank. With rank 5 declared, 17 is a seven, so the play
  // is false although 05 fits.
  SeatLays(1, "05 17 09", "05 17", 5);

  RunCheck(2);

  EXPECT_EQ(sounds.front(), SoundId::Wrong);
  EXPECT_EQ(facesShown, 1) << "a computer seat's group is flipped to show its faces";
  // The returned cards go behind the one that stayed in the hand, hence 09 first.
  EXPECT_EQ(GVar::PlayersCardsList[1], Cards("09 05 17"));
  EXPECT_EQ(GVar::PlayersCardsList[2], Cards("02 12"));
  // The seat that took the pile is the one handed on for the discard.
  EXPECT_EQ(discards, std::vector<std::vector<int>>{{1}});
  EXPECT_EQ(GVar::NextPalyerId, 2);
  EXPECT_EQ(handRedraws, 1) << "only the flight's own redraw when the human took nothing";
  EXPECT_FALSE(GVar::IsEnd);
  EXPECT_EQ(GVar::PreviousPlayerStatementCards, (std::array<int, 2>{-1, 0}));
  EXPECT_EQ(statementShown.back(), std::make_pair(-1, false));
  EXPECT_EQ(Area(1)->ChildCount(), 0);
}

TEST_F(CheckTest, ATruePlayGivesTheWholePileToTheCheckerAndTheTruthfulSeatLeads) {
  HoldsCount(0, 5);
  Holds(2, "02 12");
  Start();
  // A card from an earlier play lies below the new ones. It shows that the checker takes the whole
  // pile, 05 15 25, and not only the play it doubted.
  GVar::AllOutCardsList = Cards("05");
  SeatLays(1, "15 25 09", "15 25", 5);

  RunCheck(2);

  EXPECT_EQ(sounds.front(), SoundId::Correct);
  EXPECT_EQ(GVar::PlayersCardsList[2], Cards("02 12 05 15 25"));
  EXPECT_EQ(discards, std::vector<std::vector<int>>{{2}});
  EXPECT_EQ(GVar::NextPalyerId, 1);
  EXPECT_FALSE(GVar::IsEnd);
  EXPECT_FALSE(endPanel);
}

TEST_F(CheckTest, ASeatProvedTruthfulWithItsLastCardsWins) {
  HoldsCount(0, 5);
  Holds(2, "02 12");
  // The earlier winner is set to another seat, so a 1 afterwards can only come from this check.
  GVar::LastWinner = 0;
  Start();
  // Seat 1 lays all it holds, so its hand is already empty when the check begins. An empty hand
  // and a true play together end the game.
  SeatLays(1, "05 15", "05 15", 5);

  RunCheck(2);

  EXPECT_EQ(GVar::LastWinner, 1);
  EXPECT_TRUE(GVar::IsEnd);
  EXPECT_TRUE(endPanel);
  EXPECT_EQ(GVar::NextPalyerId, 1);
}

TEST_F(CheckTest, ASeatThatLiedWithItsLastCardsTakesThePileAndPlayGoesOn) {
  HoldsCount(0, 5);
  Holds(2, "02 12");
  Start();
  // The hand is empty here as well, but 17 is not a five. The pile refills the hand, so the empty
  // moment must not count as a win.
  SeatLays(1, "05 17", "05 17", 5);

  RunCheck(2);

  EXPECT_EQ(GVar::PlayersCardsList[1], Cards("05 17"));
  EXPECT_FALSE(GVar::IsEnd);
  EXPECT_EQ(GVar::NextPalyerId, 2);
}

TEST_F(CheckTest, TheHumansGroupIsOnlyBrightenedAndAFalsePlayRedrawsTheHumansHand) {
  Holds(0, "02 12");
  Holds(1, "08 18");
  Start();
  engine::RawImage* face = HumanLays("05 17", 5);

  // RunCheck is not used because the colour has to be read before any frame passes: Check runs up
  // to its first wait when it is called.
  CheckCards check(1);
  auto task = check.Check();
  EXPECT_EQ(face->color, engine::Color::White()) << "restored at once, not flipped";
  for (int frame = 0; frame < 600 && !task.Done(); ++frame) table.Frames(1);
  ASSERT_TRUE(task.Done());

  EXPECT_EQ(facesShown, 0);
  EXPECT_EQ(sounds.front(), SoundId::Wrong);
  EXPECT_EQ(GVar::PlayersCardsList[0], Cards("02 12 05 17"));
  EXPECT_EQ(discards, std::vector<std::vector<int>>{{0}});
  EXPECT_EQ(handRedraws, 2) << "the flight's redraw and the check's own";
  EXPECT_EQ(GVar::NextPalyerId, 1);
}

// The pile goes to seat 1 and the human's hand stays as it was, so the one redraw is that of the
// flight.
TEST_F(CheckTest, TheHumanToldTheTruthAndLeadsNext) {
  Holds(0, "02 12");
  Holds(1, "08 18");
  Start();
  HumanLays("05 15", 5);

  RunCheck(1);

  EXPECT_EQ(sounds.front(), SoundId::Correct);
  EXPECT_EQ(GVar::PlayersCardsList[1], Cards("08 18 05 15"));
  EXPECT_EQ(handRedraws, 1);
  EXPECT_EQ(GVar::NextPalyerId, 0);
  EXPECT_FALSE(GVar::IsEnd);
}

TEST_F(CheckTest, ThePileMovesOnlyAfterTwoSecondsOfRevealAndTheDiscardIsAwaited) {
  HoldsCount(0, 5);
  Holds(2, "02 12");
  Start();
  SeatLays(1, "05 17 09", "05 17", 5);
  // A discard whose display lasts until the test ends it.
  GAction::ACheckBoom = [this](std::vector<int> seatsToCheck) {
    discards.push_back(seatsToCheck);
    GVar::CheckBoomEnd = false;
  };

  CheckCards check(2);
  auto task = check.Check();
  table.AdvanceMs(1980);  // 119 frames: 1983 ms
  // The laid cards left the hand when they were played, so until the pile moves seat 1 holds only
  // 09.
  EXPECT_EQ(GVar::PlayersCardsList[1], Cards("09")) << "still revealing";
  table.AdvanceMs(20);
  EXPECT_EQ(GVar::PlayersCardsList[1], Cards("09 05 17"));
  // Three more seconds leave ample time for the flight, so only the discard can still hold the
  // task back.
  table.AdvanceMs(3000);
  EXPECT_EQ(discards.size(), 1u);
  EXPECT_FALSE(task.Done()) << "waits for the discard to finish";
  EXPECT_EQ(GVar::PreviousPlayerStatementCards[0], 5) << "the statement stands until the end";
  // One frame is enough for the check to notice the flag, clear the statement and end.
  GVar::CheckBoomEnd = true;
  table.Frames(1);
  EXPECT_TRUE(task.Done());
  EXPECT_EQ(GVar::PreviousPlayerStatementCards[0], -1);
}

}  // namespace
