// Captions: every moment of the table said in words, read through the
// automation protocol as a tool or a player's screen reader would.
#include "tests/table/TableSignsFixture.h"

#include "hubs/MyUiAction.h"
#include "hubs/GAction.h"
#include "hubs/TableEvent.h"
#include "table/Main.h"

static std::string CaptionText(nlohmann::json tree) { return tree["children"][0]["text"]; }

void TableSigns::CheckIsCaptioned(const std::vector<int>& laid, const std::string& outcome, int taker) {
  StartKnownDeal();
  LaySeat2Group(laid);
  GVar::PreviousPlayerStatementCards = {8, 2};
  ASSERT_EQ(Tap("Table/Controls/Check")["tookIt"], true);
  nlohmann::json caption = Tree("Overlay/Caption");
  EXPECT_TRUE(caption["visible"]);
  EXPECT_EQ(CaptionText(caption),
            Name(0) + " checks " + Name(2) + ": " + outcome + " Cards to " + Name(taker) + ": 2");
  // It stays readable through the reveal and the pile's flight.
  game.AdvanceMs(2500);
  EXPECT_EQ(CaptionText(Tree("Overlay/Caption")).find(Name(0) + " checks"), 0u);
}

namespace {

// Declared nines (rank key 8): 0x28 and 0x38 are nines, 0x39 a ten.
TEST_F(TableSigns, ATrueCheckIsCaptionedWithBothSeatsAndTheCheckerTakingThePile) { CheckIsCaptioned({0x28, 0x38}, "true!", 0); }

TEST_F(TableSigns, ABluffIsCaptionedWithBothSeatsAndTheLiarTakingThePile) { CheckIsCaptioned({0x28, 0x39}, "bluff!", 2); }

TEST_F(TableSigns, TheRevealedGroupGrowsAndMarksEachCardTrueOrFalse) {
  StartKnownDeal();
  LaySeat2Group({0x28, 0x39});
  GVar::PreviousPlayerStatementCards = {8, 2};
  engine::Node* group = GVar::LastOutCards;
  Tap("Table/Controls/Check");
  EXPECT_GT(group->Rect().localScale.x, 1.2f);
  std::vector<std::string> marks;
  for (int i = 0; i < group->ChildCount(); ++i)
    if (engine::Node* mark = group->Child(i)->Find("RevealMark"))
      marks.push_back(mark->Find("Label")->GetComponent<engine::Text>()->text);
  EXPECT_EQ(marks, (std::vector<std::string>{"\u221A", "\u00D7"}));
}

TEST_F(TableSigns, PlaysAndDiscardsAreCaptionedByWhoseTheyAre) {
  StartKnownDeal();
  // A lead of two aces declared as aces.
  PressHandCard(0x00);
  PressHandCard(0x10);
  Tap("Table/Controls/Play");
  Tap("Overlay/StatementChooser/Box/Content/Rank0");
  EXPECT_EQ(CaptionText(Tree("Overlay/Caption")), Name(0) + " leads 2 × A");
  // Seat 1 acts 2000 ms later, and its caption names it.
  game.AdvanceMs(2100);
  EXPECT_EQ(CaptionText(Tree("Overlay/Caption")).find(Name(1)), 0u);

  GVar::PlayersCardsList[2] = Cards("03 13 23 33 05");
  engine::Spawn(game.Table().CheckBoom({2}));
  EXPECT_EQ(CaptionText(Tree("Overlay/Caption")), Name(2) + " discards four of a kind: 4");
}

TEST_F(TableSigns, ACaptionFollowsAChangeOfLanguage) {
  StartKnownDeal();
  LaySeat2Group({0x28, 0x39});
  GVar::PreviousPlayerStatementCards = {8, 2};
  Tap("Table/Controls/Check");
  MyUiAction::YyIdChange.Invoke(14);
  EXPECT_EQ(CaptionText(Tree("Overlay/Caption")), Name(0) + "质疑" + Name(2) + "：是诈唬！" + Name(2) + "收走2张牌");
  MyUiAction::YyIdChange.Invoke(0);
}

}  // namespace

namespace {

TEST_F(TableSigns, TheEndPanelNamesTheWinnerAndMarksTheWinnersRow) {
  StartKnownDeal();
  GVar::PlayersCardsList[2].clear();
  GMethod::EndGame(2);
  game.Frames(2);
  EXPECT_EQ(Tree("Overlay/EndPanel/Box/Headline")["text"], Name(2) + " wins the round");
  EXPECT_EQ(CaptionText(Tree("Overlay/Caption")), Name(2) + " wins the round");
  std::vector<std::string> rows;
  for (int seat = 0; seat < 3; ++seat) rows.push_back(Tree("Overlay/EndPanel/Box/Seat" + std::to_string(seat))["color"]);
  EXPECT_NE(rows[2], rows[0]);
  EXPECT_EQ(rows[0], rows[1]);
  // The score rows keep their form.
  EXPECT_EQ(Tree("Overlay/EndPanel/Box/Seat2/Score")["text"], "x00 = +35");
}

}  // namespace
