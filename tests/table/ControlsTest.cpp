// What the human can press, and how the table shows it; the way back from
// the rank chooser. Through the automation protocol, as a player's taps.
#include "platform/engine/Random.h"
#include "tests/table/TableSignsFixture.h"

namespace {

bool Interactable(nlohmann::json tree) { return tree["interactable"]; }

// Card 0x00 is an ace, since the low digit of a card is its rank key and Rank0 is captioned as A.
// Laying it takes the human's count from 18 to 17, and the same controls are read once before and
// once after that play.
TEST_F(TableSigns, ControlsAreLiveOnlyOnTheHumansTurnAndCheckNeverOnALead) {
  StartKnownDeal();
  game.Frames(1);
  EXPECT_TRUE(Interactable(Tree("Table/Controls/Play")));
  EXPECT_TRUE(Interactable(Tree("Table/Controls/Cancel")));
  EXPECT_FALSE(Interactable(Tree("Table/Controls/Check"))) << "a lead has nothing to check";
  EXPECT_EQ(Tree("Table/YourTurn")["group"]["alpha"], 1);
  EXPECT_EQ(Tree("Table/Seat0/Count/Label")["text"], "18");

  PressHandCard(0x00);
  Tap("Table/Controls/Play");
  Tap("Overlay/StatementChooser/Box/Content/Rank0");
  // The controls, the hand and the sign are read after a frame has run, so the table has had a
  // chance to show the new turn.
  game.Frames(1);
  // Seat 1's turn: nothing of the human's can be pressed, and it shows.
  for (const char* control : {"Table/Controls/Play", "Table/Controls/Cancel", "Table/Controls/Check"})
    EXPECT_FALSE(Interactable(Tree(control))) << control;
  nlohmann::json hand = Tree("Table/Hand");
  EXPECT_FALSE(Interactable(hand["children"][0]));
  // Any colour but opaque white passes: the test asks that the card looks different out of turn,
  // not which shade it takes.
  EXPECT_NE(hand["children"][0]["children"][0]["color"], "#FFFFFFFF");
  EXPECT_EQ(Tree("Table/YourTurn")["group"]["alpha"], 0);
  EXPECT_EQ(Tree("Table/Seat0/Count/Label")["text"], "17");
}

TEST_F(TableSigns, YourTurnShowsExactlyWhileTheControlsAreOpen) {
  StartKnownDeal();
  PressHandCard(0x00);
  Tap("Table/Controls/Play");
  Tap("Overlay/StatementChooser/Box/Content/Rank0");
  // Through both computer seats' turns and back, frame by frame: the sign
  // follows the gate within the frame that opens or shuts it.
  int shownFrames = 0;
  // Taken before the loop so that the first frame already has a gate state to be compared with.
  bool previous = game.Table().HumanToAct();
  for (int f = 0; f < 60 * 8; ++f) {
    game.Frames(1);
    bool open = game.Table().HumanToAct();
    float alpha = Tree("Table/YourTurn")["group"]["alpha"];
    // The frame in which the gate flips is not compared, as open and previous differ there. From
    // the next frame on, alpha must be exactly 0 or 1, so a slow fade of the sign would fail.
    if (open == previous) {
      EXPECT_EQ(alpha, open ? 1 : 0) << "frame " << f;
    }
    // Without this count the loop could pass with the gate shut throughout, because alpha 0 agrees
    // with a closed gate in every frame.
    shownFrames += alpha > 0;
    previous = open;
  }
  EXPECT_GT(shownFrames, 0) << "the human's turn came back within 8 s";
}

// One way of leaving the rank chooser. The request is sent to the automation protocol as it
// stands, and the name becomes the last part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct BackWay {
  const char* name;
  nlohmann::json request;
};

class ChooserBack : public TableSigns, public ::testing::WithParamInterface<BackWay> {};

TEST_P(ChooserBack, LeavesTheHandThePileAndTheRandomSourceAsTheyWere) {
  StartKnownDeal();
  PressHandCard(0x01);
  PressHandCard(0x11);
  Tap("Table/Controls/Play");
  ASSERT_EQ(Tree("Overlay/StatementChooser")["group"]["alpha"], 1);
  // Taken while the chooser is open and the two cards are still selected, so the comparisons below
  // cover the way back and the 3000 ms after it, not the selecting.
  const auto hands = GVar::PlayersCardsList;
  const auto pile = GVar::AllOutCardsList;
  const uint64_t draws = engine::Random::DrawCount();

  ASSERT_EQ(Ask(GetParam().request)["ok"], true);
  EXPECT_EQ(Tree("Overlay/StatementChooser")["group"]["alpha"], 0);
  EXPECT_FALSE(Tree("Overlay/DisableCover")["active"]);
  EXPECT_TRUE(game.Table().HumanToAct());
  // Long past the 2000 ms a play would hand over in: nothing was laid.
  game.AdvanceMs(3000);
  EXPECT_EQ(GVar::PlayersCardsList, hands);
  EXPECT_EQ(GVar::AllOutCardsList, pile);
  // A random draw made on the way back would show here even if the hands and the pile came out
  // equal.
  EXPECT_EQ(engine::Random::DrawCount(), draws);
  // A rank of -1 means that no statement stands, so the human still has the lead.
  EXPECT_EQ(GVar::PreviousPlayerStatementCards[0], -1);
  EXPECT_TRUE(game.Table().HumanToAct());
  // The selection is as it was, and the play can be made again.
  const nlohmann::json state = Ask({{"cmd", "state"}});
  int selected = 0;
  for (const auto& card : state["table"]["hand"]) selected += card["isOn"] == true;
  EXPECT_EQ(selected, 2);
  Tap("Table/Controls/Play");
  Tap("Overlay/StatementChooser/Box/Content/Rank5");
  EXPECT_EQ(GVar::AllOutCardsList, Cards("01 11"));
  // The statement holds the chosen rank key and the number of cards. Two cards laid under Rank5
  // give {5, 2}, although their own rank key is 1: the declared rank does not have to be the true
  // one.
  EXPECT_EQ(GVar::PreviousPlayerStatementCards, (std::array<int, 2>{5, 2}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ChooserBack,
    ::testing::Values(BackWay{"BackControl", {{"cmd", "tap"}, {"path", "Overlay/StatementChooser/Box/Back"}}},
                      BackWay{"Escape", {{"cmd", "key"}, {"key", "Escape"}}},
                      BackWay{"TapOutside", {{"cmd", "click"}, {"x", 540}, {"y", 1800}}}),
    [](const ::testing::TestParamInfo<BackWay>& info) { return info.param.name; });

// The second tap is aimed at the Play control while the chooser is already open. Unlike the tap
// outside in the cases above, it must not count as a way back.
TEST_F(TableSigns, ATapOverTheControlsWhileChoosingKeepsTheChooserOpen) {
  StartKnownDeal();
  PressHandCard(0x01);
  Tap("Table/Controls/Play");
  Tap("Table/Controls/Play");
  EXPECT_EQ(Tree("Overlay/StatementChooser")["group"]["alpha"], 1);
}

}  // namespace

#include "hubs/GSave.h"
#include "language/YyListPanel.h"

namespace {

TEST_F(TableSigns, TheLanguageListMarksTheCurrentLanguageOnly) {
  for (int current : {0, 8}) {
    // The id is set directly, without invoking YyIdChange, so the mark has to be right from
    // showing the panel alone. It is therefore set before the panel is shown.
    GSave::YyID = current;
    engine::Node* panel = game.Engine().Root().FindDeep("YyListPanel");
    ASSERT_NE(panel, nullptr);
    panel->GetComponent<YyListPanel>()->ShowYyListPanel(true);
    game.Frames(2);
    std::vector<engine::Text*> shown;
    panel->FindDeep("Content")->GetComponentsInChildren(shown);
    // Each language gives exactly one Text, so the index in this list serves as the language id
    // below. A second Text in an entry would shift the ids after it.
    ASSERT_EQ(shown.size(), 16u);
    for (size_t id = 0; id < shown.size(); ++id)
      EXPECT_EQ(shown[id]->bold, static_cast<int>(id) == current) << "language " << id << ", current " << current;
    panel->GetComponent<YyListPanel>()->ShowYyListPanel(false);
    game.Frames(2);
  }
  GSave::YyID = 0;
}

}  // namespace

#include "hubs/MyUiAction.h"

namespace {

TEST_F(TableSigns, TheSettingsDiamondRowReadsFromTheRightInArabic) {
  engine::Node* row = game.Engine().Root().FindDeep("OptionPanel")->Find("Box/Diamonds");
  ASSERT_NE(row, nullptr);
  // Centres in world space can be compared whatever the width or pivot of each child.
  auto centreX = [row](const char* child) {
    engine::Rect r = row->Find(child)->WorldRect();
    return r.x + r.width / 2;
  };
  const float gemBefore = centreX("Gem"), countBefore = centreX("Count");
  ASSERT_LT(gemBefore, countBefore);
  MyUiAction::YyIdChange.Invoke(1);
  game.Frames(1);
  // The authored order has the gem to the left of the count. Mirrored, the gem is rightmost, then
  // the label, then the count.
  EXPECT_GT(centreX("Gem"), centreX("Label"));
  EXPECT_GT(centreX("Label"), centreX("Count"));
  MyUiAction::YyIdChange.Invoke(0);
  game.Frames(1);
  // Comparing with the measured places, not just the order, catches a row that drifts when it is
  // mirrored and restored.
  EXPECT_FLOAT_EQ(centreX("Gem"), gemBefore) << "back where it was authored";
  EXPECT_FLOAT_EQ(centreX("Count"), countBefore);
}

// Each settings row, and the buttons inside a row's control, swap sides in
// Arabic and come back in another language.
TEST_F(TableSigns, EverySettingsRowReadsFromTheRightInArabic) {
  engine::Node* box = game.Engine().Root().FindDeep("OptionPanel")->Find("Box");
  struct Pair {
    const char* left;   // authored on the left
    const char* right;  // authored on the right
  };
  // Paths are relative to the panel's Box. Speed appears twice: first the label against the whole
  // control, then the outer options inside that control. Mirroring only the row would satisfy the
  // first pair and fail the second.
  const Pair pairs[] = {{"NightMode/Label", "NightMode/Switch"},
                        {"Rows/Speed/Label", "Rows/Speed/Control"},
                        {"Rows/Speed/Control/Option0", "Rows/Speed/Control/Option2"},
                        {"Rows/Volume/Control/Minus", "Rows/Volume/Control/Plus"}};
  auto centreX = [box](const char* path) {
    engine::Node* n = box->Find(path);
    // EXPECT is used because ASSERT returns without a value and cannot stand in a lambda that
    // returns a float. A missing path fails the test and is measured as an empty rectangle instead
    // of dereferencing null.
    EXPECT_NE(n, nullptr) << path;
    engine::Rect r = n ? n->WorldRect() : engine::Rect{};
    return r.x + r.width / 2;
  };
  // The authored order has to hold first, or the swapped order checked below would prove nothing.
  for (const Pair& p : pairs) ASSERT_LT(centreX(p.left), centreX(p.right)) << p.left;
  MyUiAction::YyIdChange.Invoke(1);
  game.Frames(1);
  for (const Pair& p : pairs) EXPECT_GT(centreX(p.left), centreX(p.right)) << p.left << " in Arabic";
  MyUiAction::YyIdChange.Invoke(0);
  game.Frames(1);
  for (const Pair& p : pairs) EXPECT_LT(centreX(p.left), centreX(p.right)) << p.left << " back in English";
}

}  // namespace
